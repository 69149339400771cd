// SPDX-License-Identifier: GPL-3.0-or-later
#include "byte_scan.h"

#include "byte_scan_kernels.h"

#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#include <emmintrin.h>
// SSE2 belongs to every x86-64 processor, so it is decided at build time; AVX2 is checked at run
// time.
#define BYTE_SCAN_SSE2 1
#endif

namespace ByteScan {
namespace {

// The plain loops: what runs without vector instructions, and the reference for the others.
BYTE_SCAN_MAY_READ_PAST_END qsizetype addStepsPlain(const char* text, qsizetype maxSteps,
                                                    char* copy, quint64* sums) {
    // Stops before the first 64-byte step that holds a NUL, so only whole steps are added. In each
    // lane the sum of sums makes order count: numbers a then b give sums[0]=a+b and sums[8]=2a+b,
    // while b then a gives a+2b. All sums wrap modulo 2^64.
    qsizetype k = 0;
    for (; k < maxSteps; ++k) {
        const char* step = text + k * kStep;
        if (std::memchr(step, 0, kStep)) {
            break;
        }
        if (copy) {
            std::memcpy(copy + k * kStep, step, kStep);
        }
        for (int lane = 0; lane < 8; ++lane) {
            quint64 number = 0;
            std::memcpy(&number, step + lane * 8, 8);
            sums[lane] += number;
            sums[8 + lane] += sums[lane];
        }
    }
    return k;
}

#ifdef BYTE_SCAN_SSE2

// The operations that the shared kernels addStepsWith and findPairsBackwardWith are written in, on
// 16-byte registers. add works on 64-bit lanes to match the plain loop's numbers, and bits gives
// one bit per byte.
struct Sse2 {
    using Register = __m128i;
    static constexpr int kWidth = 16;
    static Register load(const char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    // A load from a text whose end is not known yet: see nulBeforePageEnd.
    BYTE_SCAN_MAY_READ_PAST_END static Register loadText(const char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }
    static void store(char* p, Register r) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), r); }
    static Register repeat(char c) { return _mm_set1_epi8(c); }
    static Register either(Register a, Register b) { return _mm_or_si128(a, b); }
    static Register both(Register a, Register b) { return _mm_and_si128(a, b); }
    static Register equal(Register a, Register b) { return _mm_cmpeq_epi8(a, b); }
    static std::uint32_t bits(Register r) { return std::uint32_t(_mm_movemask_epi8(r)); }
    static Register add(Register a, Register b) { return _mm_add_epi64(a, b); }
};

BYTE_SCAN_MAY_READ_PAST_END qsizetype addStepsSse2(const char* text, qsizetype maxSteps, char* copy,
                                                   quint64* sums) {
    return addStepsWith<Sse2>(text, maxSteps, copy, sums);
}
qsizetype findPairsBackwardSse2(const char* text, qsizetype from, qsizetype to,
                                const BytePair& first, const BytePair& second) {
    return findPairsBackwardWith<Sse2>(text, from, to, first, second);
}

#endif

// The two scans are chosen together, so both run on the same instruction set.
struct Kernels {
    qsizetype (*addSteps)(const char*, qsizetype, char*, quint64*);
    qsizetype (*findPairsBackward)(const char*, qsizetype, qsizetype, const BytePair&,
                                   const BytePair&);
};

// A set that this build lacks falls through to the plain loops, so asking for it quietly runs
// plain.
Kernels kernelsFor(Instructions instructions) {
    switch (instructions) {
#ifdef BYTE_SCAN_AVX2
    case Instructions::Avx2:
        return {addStepsAvx2, findPairsBackwardAvx2};
#endif
#ifdef BYTE_SCAN_SSE2
    case Instructions::Sse2:
        return {addStepsSse2, findPairsBackwardSse2};
#endif
    default:
        return {addStepsPlain, findPairsBackwardPlain};
    }
}

Kernels& kernels() {
    // Chosen once, on first use, as the last and widest set available. useInstructions overwrites
    // it for every later call.
    static Kernels chosen = kernelsFor(availableInstructions().back());
    return chosen;
}

} // namespace

QList<Instructions> availableInstructions() {
    // Plain comes first and is always present, and each set follows the narrower ones, so back()
    // is the widest.
    QList<Instructions> available{Instructions::Plain};
#ifdef BYTE_SCAN_SSE2
    available << Instructions::Sse2;
#endif
#ifdef BYTE_SCAN_AVX2
    if (__builtin_cpu_supports("avx2")) {
        available << Instructions::Avx2;
    }
#endif
    return available;
}

void useInstructions(Instructions instructions) {
    kernels() = kernelsFor(instructions);
}

// Lanes 0 to 7 of values hold the sums, and 8 to 15 hold the sums of the sums.
qsizetype addSteps(const char* text, qsizetype maxSteps, char* copy, StepSums& sums) {
    return kernels().addSteps(text, maxSteps, copy, sums.values.data());
}

qsizetype findPairsBackward(const char* text, qsizetype from, qsizetype to, const BytePair& first,
                            const BytePair& second) {
    return kernels().findPairsBackward(text, from, to, first, second);
}

} // namespace ByteScan
