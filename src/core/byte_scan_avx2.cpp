// SPDX-License-Identifier: GPL-3.0-or-later
// Built with -mavx2 on x86-64; byte_scan.cpp calls in only where the processor has AVX2.
#include "byte_scan_kernels.h"

#include <immintrin.h>

namespace ByteScan {
namespace {

struct Avx2 {
    using Register = __m256i;
    static constexpr int kWidth = 32;
    static Register load(const char* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    // A load from a text whose end is not known yet: see nulBeforePageEnd.
    BYTE_SCAN_MAY_READ_PAST_END static Register loadText(const char* p) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    static void store(char* p, Register r) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), r);
    }
    static Register repeat(char c) { return _mm256_set1_epi8(c); }
    static Register either(Register a, Register b) { return _mm256_or_si256(a, b); }
    static Register both(Register a, Register b) { return _mm256_and_si256(a, b); }
    static Register equal(Register a, Register b) { return _mm256_cmpeq_epi8(a, b); }
    static std::uint32_t bits(Register r) { return std::uint32_t(_mm256_movemask_epi8(r)); }
    static Register add(Register a, Register b) { return _mm256_add_epi64(a, b); }
};

} // namespace

BYTE_SCAN_MAY_READ_PAST_END qsizetype addStepsAvx2(const char* text, qsizetype maxSteps, char* copy,
                                                   quint64* sums) {
    return addStepsWith<Avx2>(text, maxSteps, copy, sums);
}

qsizetype findPairsBackwardAvx2(const char* text, qsizetype from, qsizetype to,
                                const BytePair& first, const BytePair& second) {
    return findPairsBackwardWith<Avx2>(text, from, to, first, second);
}

} // namespace ByteScan
