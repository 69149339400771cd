// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QtGlobal>
#include <array>

// Scans of single-byte text at the speed of memory, for the chat, which may hold megabytes and
// is read at every pass of auto mark. They use the widest vector instructions the processor has
// (AVX2 or SSE2 on x86-64) and plain loops elsewhere; all give the same results.
namespace ByteScan {

inline constexpr qsizetype kStep = 64;

// A cheap fingerprint of the start of a text, to tell whether a new text starts with an old one
// without keeping both in the processor's caches: each step of 64 bytes is read as eight 64-bit
// numbers, and per number the sum and the sum of the sums so far are kept. Equal sums mean the
// same bytes but for a deliberate construction; the chat is not built by whoever could make one.
struct StepSums {
    std::array<quint64, 16> values{};
    bool operator==(const StepSums&) const = default;
};

// Adds whole steps of a NUL-terminated text to sums, at most maxSteps of them, and stops before
// the first step that holds the NUL; copies the steps added to copy unless it is null. Returns
// the number of steps added. Like the C library's string routines it may read past the NUL, but
// never into another memory page, so it never faults.
qsizetype addSteps(const char* text, qsizetype maxSteps, char* copy, StepSums& sums);

// Two bytes at a fixed distance: where a longer pattern may stand. With anyCase a letter matches
// in either case, and a few other bytes may match too; callers check every place found.
struct BytePair {
    char first;
    char second; // distance bytes after the first
    int distance;
    bool anyCase;
    bool operator==(const BytePair&) const = default;
};
// The larger distance of two pairs: either pair can stand at any position of a text at least
// this many bytes before its end.
constexpr int pairsReach(const BytePair& first, const BytePair& second) {
    return first.distance > second.distance ? first.distance : second.distance;
}
// The last position in [from, to) where either pair stands, or -1: two patterns looked for in
// one reading. Reads text[from, to + pairsReach(first, second)).
qsizetype findPairsBackward(const char* text, qsizetype from, qsizetype to, const BytePair& first,
                            const BytePair& second);

// For tests and benchmarks: the instruction sets usable here, widest last (the one in use), and
// a switch between them.
enum class Instructions { Plain, Sse2, Avx2 };
QList<Instructions> availableInstructions();
void useInstructions(Instructions instructions);

} // namespace ByteScan
