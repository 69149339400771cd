// SPDX-License-Identifier: GPL-3.0-or-later
// How the chat is read, against the cost of one plain search through the same chat.
#include "chat_text.h"
#include "chatlink/chat_reader.h"
#include "core/chat_text.h"
#include "support/test_game.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The processor time of this thread: on a shared machine the wall clock also counts the time
// spent waiting for a core.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// An 8-byte pattern whose first byte never occurs: the search is a bare memchr through memory,
// the least any reading of the whole text costs.
constexpr const char* kAbsentFirstByte = "~~~~~~~~";

// The processor time of one such scan, as BM_PlainFind_AbsentFirstByte measured it in this run
// (the median of its repetitions); the passes are counted in it.
std::vector<double> memchrScanSeconds;

// Processor seconds per plain search, over the iterations.
double plainFind(benchmark::State& state, const char* pattern) {
    const std::string_view chat(generatedChat().bytes);
    if (chat.find(pattern) != std::string_view::npos) {
        state.SkipWithError("the pattern occurs in the chat");
        return 0;
    }
    const double start = threadSeconds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(chat.find(pattern));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(chat.size()));
    return (threadSeconds() - start) / double(state.iterations());
}

double memchrScan() {
    if (memchrScanSeconds.empty()) {
        // BM_PlainFind_AbsentFirstByte was left out of the run: the same loop, here.
        const std::string_view chat(generatedChat().bytes);
        constexpr int kScans = 200;
        const double start = threadSeconds();
        for (int i = 0; i < kScans; ++i) {
            benchmark::DoNotOptimize(chat.find(kAbsentFirstByte));
        }
        memchrScanSeconds.push_back((threadSeconds() - start) / kScans);
    }
    std::vector<double> sorted = memchrScanSeconds;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

// An 8-byte pattern of ordinary letters: its first letter is common in the chat, as in most
// searches.
void BM_PlainFind_OrdinaryPattern(benchmark::State& state) {
    plainFind(state, "the gamz");
}
BENCHMARK(BM_PlainFind_OrdinaryPattern);

void BM_PlainFind_AbsentFirstByte(benchmark::State& state) {
    const double seconds = plainFind(state, kAbsentFirstByte);
    if (seconds > 0) {
        memchrScanSeconds.push_back(seconds);
    }
}
BENCHMARK(BM_PlainFind_AbsentFirstByte);

// The reader alone on the bytes, as it reads a chat it has not seen before: the new-game cut and
// the host's calls of all 75 numbers, reading the text whole, with no places noted beforehand.
void BM_FirstReading(benchmark::State& state) {
    const GeneratedChat& chat = generatedChat();
    ChatText text;
    text.replace(chat.bytes.c_str());
    const ChatReader::Reading reading = ChatReader().read(text, chat.host);
    if (std::count(reading.called.begin() + 1, reading.called.end(), true) != 75) {
        state.SkipWithError("not every call was recognised");
        return;
    }
    for (auto _ : state) {
        // The chat as delivered, before any reader moved its cut.
        text.setCutAt(0);
        ChatReader reader;
        benchmark::DoNotOptimize(reader.read(text, chat.host));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(chat.bytes.size()));
}
BENCHMARK(BM_FirstReading);

// A game with eight selected cards and the jackpot "Inner Square", its bridge holding the chat.
struct PassFixture {
    explicit PassFixture(QByteArray chat) {
        game.start();
        game.chat().hostName = kGeneratedChatHost;
        game.state().jackpotGame = QStringLiteral("Inner Square");
        for (int c = 1; c <= Board::kCards; ++c) {
            game.state().board.card(c).selected = true;
        }
        game.bridge.chatText = std::move(chat);
        // The first pass takes the program's copy of the chat and reads it once.
        game.game().autoMark().pass();
    }

    // Every pass starts from a clean board, so it marks and evaluates in full.
    void cleanBoard() {
        game.state().called.clear();
        game.state().claim(ClaimKind::Jackpot) = ClaimState::Armed;
        for (int n = 1; n <= Board::kCells; ++n) {
            game.state().board.resetCell(n, game.settings().markerColour());
        }
    }

    bool allMarked() {
        return calledCountCaption(game.state().called.count()) ==
               QLatin1String("Called: 75 Left: 0");
    }

    TestGame game;
};

// One whole pass of auto mark, AutoMark::pass() without its pause: the fetch through a bridge
// (the in-process fake, which hands over the bytes through the text callback as a bridge library
// does) and the program's copy of them, the new-game cut, the recognition of the 75 calls,
// marking the 200 cells, the evaluation of eight selected cards and both counts. changed decides
// what the chat does between passes. The counter memchr_scans is the pass's processor time in
// memchr-speed scans of the same bytes (BM_PlainFind_AbsentFirstByte of this run).
template <class Change> void autoMarkPass(benchmark::State& state, Change changed) {
    PassFixture f(QByteArray::fromStdString(generatedChat().bytes));
    QByteArray& chat = f.game.bridge.chatText;
    double passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.cleanBoard();
        changed(chat);
        state.ResumeTiming();
        const double passStart = threadSeconds();
        benchmark::DoNotOptimize(f.game.game().autoMark().pass());
        passes += threadSeconds() - passStart;
    }
    if (!f.allMarked()) {
        state.SkipWithError("not every call was marked");
        return;
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(chat.size()));
    state.counters["memchr_scans"] = passes / double(state.iterations()) / memchrScan();
}

// The chat changed at its start (scrolled or cleared), so the pass reads it whole: the worst
// case, with the only new game at the top and the calls spread through all of it.
void BM_AutoMarkPass(benchmark::State& state) {
    autoMarkPass(state, [](QByteArray& chat) { chat[0] = char(chat[0] ^ 0x20); });
}
BENCHMARK(BM_AutoMarkPass)->Unit(benchmark::kMillisecond);

// The usual case: the chat grew by one line of a player since the last pass.
void BM_AutoMarkPass_GrownByOneLine(benchmark::State& state) {
    int line = 0;
    autoMarkPass(state, [&line](QByteArray& chat) {
        chat += "Player" + QByteArray::number(line++ % 60) +
                ": what a game tonight, good luck everyone, one more number for me please\r\n";
    });
}
BENCHMARK(BM_AutoMarkPass_GrownByOneLine)->Unit(benchmark::kMillisecond);

// Resident and peak memory of the process in bytes, from /proc.
qint64 memoryLine(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            qint64 kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return -1;
}

// A 50 MB chat read whole at every pass; with lookUpHost the host is looked up (the chat split
// into its lines) before each pass, from a chat that the pass then finds changed. The counter
// extra_memory_per_chat_byte is the peak of the process's memory while it does so, above what it
// held with the bridge's 50 MB, divided by the chat's size. Run it on its own
// (--benchmark_filter=50MB) so that nothing before it raised the peak.
void runPassesOn50MBChat(benchmark::State& state, bool lookUpHost) {
    QByteArray chat =
        QByteArray::fromStdString(generateChatBytes(kGeneratedChatHost.toStdString(), 500'000));
    // From here on the peak counts anew: the generation held the chat twice.
    std::ofstream("/proc/self/clear_refs") << "5";
    const qint64 before = memoryLine("VmRSS:");
    PassFixture f(std::move(chat));
    for (auto _ : state) {
        state.PauseTiming();
        f.cleanBoard();
        QByteArray& text = f.game.bridge.chatText;
        text[0] = char(text[0] ^ 0x20);
        if (lookUpHost) {
            f.game.game().refreshHostName();
            text[0] = char(text[0] ^ 0x20);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(f.game.game().autoMark().pass());
    }
    if (!f.allMarked()) {
        state.SkipWithError("not every call was marked");
        return;
    }
    const double size = double(f.game.bridge.chatText.size());
    state.counters["chat_MB"] = size / 1e6;
    state.counters["extra_memory_per_chat_byte"] = double(memoryLine("VmHWM:") - before) / size;
}
void BM_AutoMarkPass_50MB(benchmark::State& state) {
    runPassesOn50MBChat(state, false);
}
BENCHMARK(BM_AutoMarkPass_50MB)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_HostLookupThenPass_50MB(benchmark::State& state) {
    runPassesOn50MBChat(state, true);
}
BENCHMARK(BM_HostLookupThenPass_50MB)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
