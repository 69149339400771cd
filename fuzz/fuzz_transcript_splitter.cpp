// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the chat text: the lines found are those of their plain definition on the widened
// text; they hold no carriage return and more than spaces, and each is a piece of the text, in
// the order of the text.
#include "fuzz_support.h"

#include "core/chat_lines.h"
#include "core/codepage.h"

namespace {
// A line ends at a carriage return, and a line feed right after it belongs to that end; lines of
// spaces only are left out.
QStringList plainLines(const QString& text) {
    QStringList lines;
    const QStringList pieces = text.split(u'\r');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString line = pieces[i];
        if (i > 0 && line.startsWith(u'\n')) {
            line.remove(0, 1);
        }
        if (line.count(u' ') != line.size()) {
            lines << line;
        }
    }
    return lines;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    const QString text = widen(bytes);
    const QStringList lines = ChatLines(bytes, 0).toStringList();
    FUZZ_CHECK(lines == plainLines(text));
    FUZZ_CHECK(lines.size() <= text.count(u'\r') + 1);
    qsizetype from = 0;
    for (const QString& line : lines) {
        FUZZ_CHECK(!line.contains(u'\r'));
        FUZZ_CHECK(line.count(u' ') < line.size());
        from = text.indexOf(line, from);
        FUZZ_CHECK(from >= 0);
        from += line.size();
    }
    return 0;
}
