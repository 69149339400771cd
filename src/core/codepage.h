// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The bridge speaks code page 1252; these are the only places where text changes form. Every
// byte widens to one character and comes back as the same byte.

// A character the code page lacks becomes "?", or the plain letter it is built on when the code
// page has that ("Ł" and "Ś" give "L" and "S"); a character beyond U+FFFF is one "?".
QByteArray toSingleByte(const QString& text);
// The code page bytes of text, or nothing when a character of it is not in the code page: for
// texts that are looked for in the chat, where a stand-in could match what the text does not.
std::optional<QByteArray> toSingleByteExactly(const QString& text);

QString widen(const char* bytes);
QString widen(const QByteArray& bytes);
QString widen(QByteArrayView bytes);
// The character one byte stands for.
char16_t widenByte(char byte);
