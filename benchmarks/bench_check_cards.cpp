// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluation/numbers_to_go.h"
#include "play/called_numbers.h"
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
// With sounds on, each evaluation also counts how far each card is from the bingo game, to hear
// a card come to one to go.
void evaluate(benchmark::State& state, int marked, bool claimed, bool sounds,
              const char* bingoGame) {
    TestGame t;
    t.start();
    t.game().switchAutoCallsOn();
    t.settings().sounds = sounds;
    t.state().bingoGame = QString::fromLatin1(bingoGame);
    t.state().jackpotGame = QStringLiteral("Inner Square");
    if (claimed) {
        t.state().claim(ClaimKind::Bingo) = ClaimState::Claimed;
        t.state().claim(ClaimKind::Jackpot) = ClaimState::Claimed;
    }
    for (int c = 1; c <= Board::kCards; ++c) {
        t.board().card(c).selected = true;
        for (int p = 1; p <= 25; ++p) {
            paintCell(t.board().cell(Board::cellAt(c, p)),
                      p <= marked ? t.settings().markerColour() : kWhite);
        }
    }
    t.game().cardChecks().checkCards({});
    const long before = allocations.load();
    for (auto _ : state) {
        t.game().cardChecks().checkCards({});
        benchmark::ClobberMemory();
    }
    state.counters["allocations/evaluation"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
    if (!t.bridge.sent.empty() && !claimed) {
        state.SkipWithError("a call was made; the figures would include sending");
    }
}

// Eight selected cards with scattered marks, the free spot among them: several lines one or two
// short, so the search finds winning cells as it would late in a game.
void markScattered(TestGame& t) {
    for (int c = 1; c <= Board::kCards; ++c) {
        t.board().card(c).selected = true;
        for (int p = 1; p <= 25; ++p) {
            const bool marked = p == Board::kFreeSpot || (p * 7 + c * 3) % 5 < 3;
            paintCell(t.board().cell(Board::cellAt(c, p)),
                      marked ? t.settings().markerColour() : kWhite);
        }
    }
}

// What every card still needs: the chosen bingo game (or the best line) and the jackpot pattern,
// for all eight cards, from reading their marks to the winning cells.
void numbersToGo(benchmark::State& state, const char* bingoGame) {
    TestGame t;
    t.start();
    markScattered(t);
    const QString game = QString::fromLatin1(bingoGame);
    const QString pattern = QStringLiteral("Inner Square");
    const long before = allocations.load();
    for (auto _ : state) {
        int total = 0;
        for (int c = 1; c <= Board::kCards; ++c) {
            const CardPositions marked = markedPositions(t.board(), c);
            const std::optional<ToGo> bingo = toGoForBingoGame(marked, game);
            total += bingo ? bingo->count : toGoForAnyLine(marked).count;
            total += toGoForJackpot(marked, pattern)->count;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["allocations/eight cards"] =
        benchmark::Counter(double(allocations.load() - before) / double(state.iterations()));
}

// All the Called Numbers window shows, texts included, as the window asks for it at every sync.
void calledNumbersViewOfEightCards(benchmark::State& state) {
    TestGame t;
    t.start();
    markScattered(t);
    t.state().bingoGame = QStringLiteral("2 line");
    t.state().jackpotGame = QStringLiteral("Four Corners");
    for (int n : {52, 7, 22, 40, 55, 70, 3}) {
        t.state().called.add(n);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(calledNumbersView(t.state(), t.chat()));
    }
}
} // namespace

// Half of every card marked: some columns complete, no win and no jackpot.
BENCHMARK_CAPTURE(evaluate, half_marked_no_win, 12, false, false, "Blackout");
// Every cell marked, wins already claimed: every line complete and painted, no call.
BENCHMARK_CAPTURE(evaluate, all_marked_claimed, 25, true, false, "Blackout");
// The same with Sounds on, as at first: the counting for the one-to-go cue comes on top, at its
// cheapest ("Blackout") and at its dearest ("5 line").
BENCHMARK_CAPTURE(evaluate, half_marked_no_win_sounds, 12, false, true, "Blackout");
BENCHMARK_CAPTURE(evaluate, half_marked_no_win_sounds_five_lines, 12, false, true, "5 line");

// Lines of any kind: all 4,096 combinations of the twelve lines are looked at.
BENCHMARK_CAPTURE(numbersToGo, five_lines, "5 line");
BENCHMARK_CAPTURE(numbersToGo, one_row_one_column_one_diagonal, "1H 1V 1D");
BENCHMARK_CAPTURE(numbersToGo, no_game_best_line, " None");
BENCHMARK(calledNumbersViewOfEightCards);

BENCHMARK_MAIN();
