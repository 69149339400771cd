// How the chat is read, against the cost of one plain search through the same chat.
#include "chat_text.h"
#include "chatlink/chat_reader.h"
#include "support/test_game.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string_view>

namespace {

void plainFind(benchmark::State& state, const char* pattern) {
    const std::string_view chat(generatedChat().bytes);
    if (chat.find(pattern) != std::string_view::npos) {
        state.SkipWithError("the pattern occurs in the chat");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(chat.find(pattern));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(chat.size()));
}

// An 8-byte pattern of ordinary letters: its first letter is common in the chat, as in most
// searches.
void BM_PlainFind_OrdinaryPattern(benchmark::State& state) {
    plainFind(state, "the gamz");
}
BENCHMARK(BM_PlainFind_OrdinaryPattern);

// An 8-byte pattern whose first byte never occurs: the search is a bare memchr through memory.
void BM_PlainFind_AbsentFirstByte(benchmark::State& state) {
    plainFind(state, "~~~~~~~~");
}
BENCHMARK(BM_PlainFind_AbsentFirstByte);

// What a pass of the auto-mark cycle does with the text: the new-game cut, then recognising the
// host's calls of all 75 numbers.
void BM_CutAndRecognise(benchmark::State& state) {
    const GeneratedChat& chat = generatedChat();
    std::array<bool, 76> called{};
    const QByteArrayView bytes(chat.bytes);
    ChatReader::recogniseCalls(ChatReader::newGameCut(bytes, chat.host), chat.host, called);
    if (std::count(called.begin() + 1, called.end(), true) != 75) {
        state.SkipWithError("not every call was recognised");
        return;
    }
    for (auto _ : state) {
        called = {};
        ChatReader::recogniseCalls(ChatReader::newGameCut(bytes, chat.host), chat.host, called);
        benchmark::DoNotOptimize(called);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(chat.bytes.size()));
}
BENCHMARK(BM_CutAndRecognise);

// The two parts on their own.
void BM_NewGameCut(benchmark::State& state) {
    const GeneratedChat& chat = generatedChat();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChatReader::newGameCut(QByteArrayView(chat.bytes), chat.host));
    }
}
BENCHMARK(BM_NewGameCut);

void BM_RecogniseCalls(benchmark::State& state) {
    const GeneratedChat& chat = generatedChat();
    std::array<bool, 76> called{};
    for (auto _ : state) {
        ChatReader::recogniseCalls(QByteArrayView(chat.bytes), chat.host, called);
        benchmark::DoNotOptimize(called);
    }
}
BENCHMARK(BM_RecogniseCalls);

// One whole pass of auto mark on the same chat: the fetch through a bridge (the in-process fake,
// which hands over the 10 MB of bytes as a bridge does) and their widening, the cut, the
// recognition, marking the 200 cells, the evaluation of eight selected cards and both counts.
// Every pass starts from a clean board, so each one marks and evaluates in full. The counter
// plain_finds is the pass against one ordinary plain search timed in the same run.
void BM_AutoMarkPass(benchmark::State& state) {
    using SteadyClock = std::chrono::steady_clock;
    const GeneratedChat& chat = generatedChat();
    const std::string_view bytes(chat.bytes);
    constexpr int kFinds = 50;
    const auto findStart = SteadyClock::now();
    for (int i = 0; i < kFinds; ++i) {
        benchmark::DoNotOptimize(bytes.find("the gamz"));
    }
    const std::chrono::duration<double> oneFind = (SteadyClock::now() - findStart) / kFinds;

    TestGame t;
    t.start();
    Model& m = t.model();
    m.hostName = chat.host;
    m.jackpotGame = QStringLiteral("Inner Square");
    t.bridge.chatText = QByteArray::fromStdString(chat.bytes);
    for (int c = 1; c <= Board::kCards; ++c) {
        m.board.checkBox(c).checked = true;
    }
    std::chrono::duration<double> passes{0};
    for (auto _ : state) {
        state.PauseTiming();
        m.calledFlags() = {};
        m.jackpotButtonCaption = QStringLiteral("JACKPOT!!");
        for (int n = 1; n <= Board::kCells; ++n) {
            m.board.resetCell(n, m.markerColourText);
        }
        state.ResumeTiming();
        const auto start = SteadyClock::now();
        benchmark::DoNotOptimize(t.game().autoMark().pass());
        passes += SteadyClock::now() - start;
    }
    if (m.calledCountCaption != QLatin1String("Called: 75 Left: 0")) {
        state.SkipWithError("not every call was marked");
        return;
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(chat.bytes.size()));
    state.counters["plain_finds"] = passes.count() / double(state.iterations()) / oneFind.count();
}
BENCHMARK(BM_AutoMarkPass)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
