#include "support/test_game.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

// Every heap allocation of the process is counted, so a benchmark can report how many one
// evaluation makes.
namespace {
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {
// All eight cards selected. marked: how many positions of each card are marked (the first ones).
void evaluate(benchmark::State& state, int marked, bool claimed) {
    TestGame t;
    t.start();
    Model& m = t.model();
    t.game().switchAutoCallsOn();
    m.bingoGame = QStringLiteral("Blackout");
    m.jackpotGame = QStringLiteral("Inner Square");
    if (claimed) {
        m.bingoButtonCaption = QStringLiteral("Clear Auto Bingo Call");
        m.jackpotButtonCaption = QStringLiteral("Clear Auto Jackpot Call");
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        m.board.checkBox(c).checked = true;
        for (int p = 1; p <= 25; ++p) {
            m.board.cell(Board::cellAt(c, p)).background = p <= marked ? m.markerColour() : kWhite;
        }
    }
    t.game().checkCards();
    const long before = allocations.load();
    for (auto _ : state) {
        t.game().checkCards();
        benchmark::ClobberMemory();
    }
    state.counters["allocations/evaluation"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
    if (!t.bridge.sent.empty() && !claimed) {
        state.SkipWithError("a call was made; the figures would include sending");
    }
}
} // namespace

// Half of every card marked: some columns complete, no win and no jackpot.
BENCHMARK_CAPTURE(evaluate, half_marked_no_win, 12, false);
// Every cell marked, wins already claimed: every line complete and painted, no call.
BENCHMARK_CAPTURE(evaluate, all_marked_claimed, 25, true);

BENCHMARK_MAIN();
