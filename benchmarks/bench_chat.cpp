// How the chat is read, against the cost of one plain search through the same chat.
#include "chat_text.h"
#include "chatlink/transcript.h"

#include <benchmark/benchmark.h>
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
    Transcript::recogniseCalls(Transcript::newGameCut(chat.text), chat.host, called);
    if (std::count(called.begin() + 1, called.end(), true) != 75) {
        state.SkipWithError("not every call was recognised");
        return;
    }
    for (auto _ : state) {
        called = {};
        const QString cut = Transcript::newGameCut(chat.text);
        Transcript::recogniseCalls(cut, chat.host, called);
        benchmark::DoNotOptimize(called);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(chat.bytes.size()));
}
BENCHMARK(BM_CutAndRecognise);

// The two parts on their own.
void BM_NewGameCut(benchmark::State& state) {
    const GeneratedChat& chat = generatedChat();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Transcript::newGameCut(chat.text));
    }
}
BENCHMARK(BM_NewGameCut);

void BM_RecogniseCalls(benchmark::State& state) {
    const GeneratedChat& chat = generatedChat();
    std::array<bool, 76> called{};
    for (auto _ : state) {
        Transcript::recogniseCalls(chat.text, chat.host, called);
        benchmark::DoNotOptimize(called);
    }
}
BENCHMARK(BM_RecogniseCalls);

} // namespace

BENCHMARK_MAIN();
