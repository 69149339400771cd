// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the chat text: the lines found hold no carriage return and more than spaces, and
// each is a piece of the text, in the order of the text; the bytes split line by line give the
// same lines as the widened text.
#include "fuzz_support.h"

#include "chatlink/transcript.h"
#include "core/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    const QString text = widen(bytes);
    const QStringList lines = Transcript::splitLines(text);
    FUZZ_CHECK(Transcript::splitLines(QByteArrayView(bytes)) == lines);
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
