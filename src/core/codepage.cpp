// SPDX-License-Identifier: GPL-3.0-or-later
#include "codepage.h"

#include <array>

namespace {

// The code page is ISO 8859-1 but for the bytes 0x80 to 0x9F. The five of them that it leaves
// open stand for the control characters of the same number, as the system's converters have
// them, so that they too come back as they went (the host banner holds one).
constexpr std::array<char16_t, 32> kFrom0x80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char16_t, 256> kCharacters = [] {
    std::array<char16_t, 256> characters{};
    for (std::size_t b = 0; b < characters.size(); ++b) {
        characters[b] = b >= 0x80 && b < 0xA0 ? kFrom0x80[b - 0x80] : char16_t(b);
    }
    return characters;
}();

std::optional<char> byteFor(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return char(c);
    }
    for (std::size_t i = 0; i < kFrom0x80.size(); ++i) {
        if (kFrom0x80[i] == c) {
            return char(0x80 + i);
        }
    }
    return std::nullopt;
}

// Letters drawn with a stroke have no decomposition to a plain letter, but read as one.
std::optional<char> strokeLetter(char16_t c) {
    switch (c) {
    case 0x0110: // Đ
        return 'D';
    case 0x0111:
        return 'd';
    case 0x0126: // Ħ
        return 'H';
    case 0x0127:
        return 'h';
    case 0x0131: // dotless i
        return 'i';
    case 0x0141: // Ł
        return 'L';
    case 0x0142:
        return 'l';
    case 0x0166: // Ŧ
        return 'T';
    case 0x0167:
        return 't';
    default:
        return std::nullopt;
    }
}

// The letter of the code page that c is built on: "Ś" is "S" and an accent, "ǖ" is "ü" and a
// macron.
std::optional<char> plainLetter(char16_t c) {
    if (!QChar::isLetter(c)) {
        return std::nullopt;
    }
    if (const auto letter = strokeLetter(c)) {
        return letter;
    }
    char32_t base = c;
    while (QChar::decompositionTag(base) == QChar::Canonical) {
        const QString parts = QChar::decomposition(base);
        if (parts.isEmpty() || parts.at(0).isSurrogate()) {
            return std::nullopt;
        }
        base = parts.at(0).unicode();
        if (const auto byte = byteFor(char16_t(base))) {
            return byte;
        }
    }
    return std::nullopt;
}

} // namespace

QByteArray toSingleByte(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (const auto byte = byteFor(c)) {
            bytes.append(*byte);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            bytes.append('?');
            ++i;
        } else {
            bytes.append(plainLetter(c).value_or('?'));
        }
    }
    return bytes;
}

std::optional<QByteArray> toSingleByteExactly(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const auto byte = byteFor(c.unicode());
        if (!byte) {
            return std::nullopt;
        }
        bytes.append(*byte);
    }
    return bytes;
}

QString widen(QByteArrayView bytes) {
    // Latin-1 is converted with vector instructions; only the bytes 0x80 to 0x9F need the table.
    QString text = QString::fromLatin1(bytes);
    if (text.isEmpty()) {
        return text;
    }
    char16_t* characters = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (characters[i] >= 0x80 && characters[i] < 0xA0) {
            characters[i] = kFrom0x80[characters[i] - 0x80];
        }
    }
    return text;
}

QString widen(const QByteArray& bytes) {
    return widen(QByteArrayView(bytes));
}

QString widen(const char* bytes) {
    return widen(QByteArrayView(bytes ? bytes : ""));
}

char16_t widenByte(char byte) {
    return kCharacters[static_cast<unsigned char>(byte)];
}
