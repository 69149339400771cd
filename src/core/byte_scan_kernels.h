#pragma once

// The vector loops of byte_scan.cpp, written once over a register type. Each file that includes
// this one compiles them for its own instruction set: byte_scan.cpp for SSE2, byte_scan_avx2.cpp
// (built with -mavx2) for AVX2. Everything here lives in an unnamed namespace and uses no
// template of the standard library or of Qt, so no function compiled for AVX2 can be shared with,
// and run from, code compiled without it.

#include "core/byte_scan.h"

#include <cstdint>

#if defined(__clang__) || defined(__GNUC__)
// addSteps may read past the end of its text within the memory page, which the address
// sanitizer would take for a fault.
#define BYTE_SCAN_MAY_READ_PAST_END __attribute__((no_sanitize_address))
#else
#define BYTE_SCAN_MAY_READ_PAST_END
#endif

namespace ByteScan {

// The AVX2 loops, defined in byte_scan_avx2.cpp when the build has it.
qsizetype addStepsAvx2(const char* text, qsizetype maxSteps, char* copy, quint64* sums);
qsizetype findPairAvx2(const char* text, qsizetype from, qsizetype to, const BytePair& pair);
qsizetype findPairBackwardAvx2(const char* text, qsizetype from, qsizetype to,
                               const BytePair& pair);

namespace {

constexpr std::uintptr_t kPage = 4096;

inline bool pairAt(const char* text, qsizetype i, const BytePair& pair) {
    const auto same = [&pair](char byte, char wanted) {
        return pair.anyCase ? (byte | 0x20) == (wanted | 0x20) : byte == wanted;
    };
    return same(text[i], pair.first) && same(text[i + pair.distance], pair.second);
}

inline qsizetype findPairPlain(const char* text, qsizetype from, qsizetype to,
                               const BytePair& pair) {
    for (qsizetype i = from; i < to; ++i) {
        if (pairAt(text, i, pair)) {
            return i;
        }
    }
    return -1;
}

inline qsizetype findPairBackwardPlain(const char* text, qsizetype from, qsizetype to,
                                       const BytePair& pair) {
    for (qsizetype i = to - 1; i >= from; --i) {
        if (pairAt(text, i, pair)) {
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
        const std::uint64_t bits = V::bits(V::equal(V::load(block + r * V::kWidth), V::repeat(0)));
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
        bytes[0] = V::load(step);
        auto nul = V::equal(bytes[0], zero);
        for (int r = 1; r < kRegisters; ++r) {
            bytes[r] = V::load(step + r * V::kWidth);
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

// The positions where the pair stands among the V::kWidth starting at p, one bit each. In any
// case, letters are folded to lower case first.
template <class V> struct PairBits {
    explicit PairBits(const BytePair& pair)
        : distance(pair.distance), fold(V::repeat(pair.anyCase ? 0x20 : 0)),
          first(V::repeat(char(pair.anyCase ? pair.first | 0x20 : pair.first))),
          second(V::repeat(char(pair.anyCase ? pair.second | 0x20 : pair.second))) {}

    std::uint32_t at(const char* p) const {
        return V::bits(V::both(V::equal(V::either(V::load(p), fold), first),
                               V::equal(V::either(V::load(p + distance), fold), second)));
    }

    int distance;
    typename V::Register fold;
    typename V::Register first;
    typename V::Register second;
};

template <class V>
qsizetype findPairWith(const char* text, qsizetype from, qsizetype to, const BytePair& pair) {
    const PairBits<V> bits(pair);
    qsizetype i = from;
    for (; i + V::kWidth <= to; i += V::kWidth) {
        if (const std::uint32_t found = bits.at(text + i)) {
            return i + __builtin_ctz(found);
        }
    }
    return findPairPlain(text, i, to, pair);
}

template <class V>
qsizetype findPairBackwardWith(const char* text, qsizetype from, qsizetype to,
                               const BytePair& pair) {
    const PairBits<V> bits(pair);
    qsizetype i = to;
    for (; i - V::kWidth >= from; i -= V::kWidth) {
        if (const std::uint32_t found = bits.at(text + i - V::kWidth)) {
            return i - V::kWidth + (31 - __builtin_clz(found));
        }
    }
    return findPairBackwardPlain(text, from, i, pair);
}

#endif

} // namespace
} // namespace ByteScan
