// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a status from the bridge: the number read is always in plain decimal form, and
// reading that form again changes nothing.
#include "fuzz_support.h"

#include "chatlink/library_chat.h"
#include "core/codepage.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QRegularExpression plainDecimal(
        QStringLiteral("^(0|-?[1-9][0-9]*(\\.[0-9]*[1-9])?|-?0\\.[0-9]*[1-9])$"));
    const QString number = LibraryChat::statusNumber(widen(fuzzBytes(data, size)));
    FUZZ_CHECK(plainDecimal.match(number).hasMatch());
    FUZZ_CHECK(LibraryChat::statusNumber(number) == number);
    return 0;
}
