// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The vector loops of byte_scan.cpp, written once over a register type. Each file that includes
// this one compiles them for its own instruction set: byte_scan.cpp for SSE2, byte_scan_avx2.cpp
// (built with -mavx2) for AVX2. Everything here lives in an unnamed namespace and uses no
// template of the standard library or of Qt, so no function compiled for AVX2 can be shared with,
// and run from, code compiled without it.

#include "core/byte_scan.h"

#include <cstdint>

#if defined(__clang__) || defined(__GNUC__)
// addSteps may read past the end of its text within the memory page (through V::loadText only),
// which the address sanitizer would take for a fault.
#define BYTE_SCAN_MAY_READ_PAST_END __attribute__((no_sanitize_address))
#else
#define BYTE_SCAN_MAY_READ_PAST_END
#endif

namespace ByteScan {

// The AVX2 loops, defined in byte_scan_avx2.cpp when the build has it.
qsizetype addStepsAvx2(const char* text, qsizetype maxSteps, char* copy, quint64* sums);
qsizetype findPairsBackwardAvx2(const char* text, qsizetype from, qsizetype to,
                                const BytePair& first, const BytePair& second);

namespace {

constexpr std::uintptr_t kPage = 4096;

inline bool pairAt(const char* text, qsizetype i, const BytePair& pair) {
    const auto same = [&pair](char byte, char wanted) {
        return pair.anyCase ? (byte | 0x20) == (wanted | 0x20) : byte == wanted;
    };
    return same(text[i], pair.first) && same(text[i + pair.distance], pair.second);
}

inline qsizetype findPairsBackwardPlain(const char* text, qsizetype from, qsizetype to,
                                        const BytePair& first, const BytePair& second) {
    for (qsizetype i = to - 1; i >= from; --i) {
        if (pairAt(text, i, first) || pairAt(text, i, second)) {
            return i;
        }
    }
    return -1;
}

#ifdef __GNUC__

// Whether a NUL stands in [step, the end of its page). Only asked for a step that crosses into
// the next page: the registers read end at the page's end, so they never touch the next page,
// which need not exist when the text ends before it.
template <class V> BYTE_SCAN_MAY_READ_PAST_END bool nulBeforePageEnd(const char* step) {
    const auto address = reinterpret_cast<std::uintptr_t>(step);
    const char* block = step + ((address | (kPage - 1)) + 1 - address) - kStep;
    std::uint64_t nul = 0;
    for (int r = 0; r < kStep / V::kWidth; ++r) {
        const std::uint64_t bits =
            V::bits(V::equal(V::loadText(block + r * V::kWidth), V::repeat(0)));
        nul |= bits << (r * V::kWidth);
    }
    return (nul >> (step - block)) != 0;
}

template <class V, bool kCopy>
BYTE_SCAN_MAY_READ_PAST_END qsizetype addStepsWith(const char* text, qsizetype maxSteps, char* copy,
                                                   quint64* sums) {
    constexpr int kRegisters = kStep / V::kWidth;
    constexpr int kLanes = V::kWidth / 8;
    typename V::Register sum[kRegisters];
    typename V::Register sumOfSums[kRegisters];
    for (int r = 0; r < kRegisters; ++r) {
        sum[r] = V::load(reinterpret_cast<const char*>(sums + r * kLanes));
        sumOfSums[r] = V::load(reinterpret_cast<const char*>(sums + 8 + r * kLanes));
    }
    const auto zero = V::repeat(0);
    qsizetype k = 0;
    for (; k < maxSteps; ++k) {
        const char* step = text + k * kStep;
        const auto offsetInPage = reinterpret_cast<std::uintptr_t>(step) & (kPage - 1);
        if (offsetInPage > kPage - kStep && nulBeforePageEnd<V>(step)) {
            break;
        }
        typename V::Register bytes[kRegisters];
        bytes[0] = V::loadText(step);
        auto nul = V::equal(bytes[0], zero);
        for (int r = 1; r < kRegisters; ++r) {
            bytes[r] = V::loadText(step + r * V::kWidth);
            nul = V::either(nul, V::equal(bytes[r], zero));
        }
        if (V::bits(nul) != 0) {
            break;
        }
        for (int r = 0; r < kRegisters; ++r) {
            if constexpr (kCopy) {
                V::store(copy + k * kStep + r * V::kWidth, bytes[r]);
            }
            sum[r] = V::add(sum[r], bytes[r]);
            sumOfSums[r] = V::add(sumOfSums[r], sum[r]);
        }
    }
    for (int r = 0; r < kRegisters; ++r) {
        V::store(reinterpret_cast<char*>(sums + r * kLanes), sum[r]);
        V::store(reinterpret_cast<char*>(sums + 8 + r * kLanes), sumOfSums[r]);
    }
    return k;
}

template <class V>
BYTE_SCAN_MAY_READ_PAST_END qsizetype addStepsWith(const char* text, qsizetype maxSteps, char* copy,
                                                   quint64* sums) {
    return copy ? addStepsWith<V, true>(text, maxSteps, copy, sums)
                : addStepsWith<V, false>(text, maxSteps, nullptr, sums);
}

// One pair's bytes a register at a time; in any case, letters are folded to lower case first.
template <class V, bool kAnyCase> struct PairRegisters {
    explicit PairRegisters(const BytePair& pair)
        : fold(V::repeat(0x20)), first(V::repeat(kAnyCase ? char(pair.first | 0x20) : pair.first)),
          second(V::repeat(kAnyCase ? char(pair.second | 0x20) : pair.second)) {}

    typename V::Register at(typename V::Register a, typename V::Register b) const {
        if constexpr (kAnyCase) {
            a = V::either(a, fold);
            b = V::either(b, fold);
        }
        return V::both(V::equal(a, first), V::equal(b, second));
    }

    typename V::Register fold;
    typename V::Register first;
    typename V::Register second;
};

template <class V, bool kFirstAnyCase, bool kSecondAnyCase>
qsizetype findPairsBackwardWith(const char* text, qsizetype from, qsizetype to,
                                const BytePair& first, const BytePair& second) {
    const PairRegisters<V, kFirstAnyCase> one(first);
    const PairRegisters<V, kSecondAnyCase> other(second);
    const auto bothPairs = [&](const char* p) {
        const auto here = V::load(p);
        return V::either(one.at(here, V::load(p + first.distance)),
                         other.at(here, V::load(p + second.distance)));
    };
    // Two registers a round, with one test for both: places are rare.
    constexpr qsizetype kRound = 2 * V::kWidth;
    qsizetype i = to;
    for (; i - kRound >= from; i -= kRound) {
        const char* p = text + i - kRound;
        const auto low = bothPairs(p);
        const auto high = bothPairs(p + V::kWidth);
        if (V::bits(V::either(low, high)) != 0) {
            const std::uint64_t found = std::uint64_t(V::bits(high)) << V::kWidth | V::bits(low);
            return i - kRound + (63 - __builtin_clzll(found));
        }
    }
    return findPairsBackwardPlain(text, from, i, first, second);
}

template <class V>
qsizetype findPairsBackwardWith(const char* text, qsizetype from, qsizetype to,
                                const BytePair& first, const BytePair& second) {
    if (first.anyCase) {
        return second.anyCase
                   ? findPairsBackwardWith<V, true, true>(text, from, to, first, second)
                   : findPairsBackwardWith<V, true, false>(text, from, to, first, second);
    }
    return second.anyCase ? findPairsBackwardWith<V, false, true>(text, from, to, first, second)
                          : findPairsBackwardWith<V, false, false>(text, from, to, first, second);
}

#endif

} // namespace
} // namespace ByteScan
