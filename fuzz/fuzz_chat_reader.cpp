// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a chat that lives on, split at NUL bytes into what happens to it: it grows, is
// replaced, scrolls away at its start, or the host changes. After each delivery, the reader that
// keeps what it read from pass to pass (with and without the places noted as the chat comes in)
// gives what a reader that never saw the chat before finds in the delivered text read whole.
#include "fuzz_support.h"

#include "chatlink/chat_reader.h"
#include "core/chat_text.h"

#include <QList>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList hosts = {QStringLiteral("Ann"),
                                      QStringLiteral("Sam"),
                                      QStringLiteral("a: a"),
                                      QString(),
                                      QStringLiteral("Nell Brightwater"),
                                      QStringLiteral("\u0141")};
    ChatText noted;
    ChatReader::notePairsIn(noted);
    ChatText plain;
    ChatReader readsNoted;
    ChatReader readsPlain;
    QByteArray chat;
    QString host = hosts.first();
    // A bound, so that a large input costs no more than a few deliveries of it.
    const QList<QByteArray> happenings = fuzzBytes(data, size).split('\0').mid(0, 64);
    for (const QByteArray& happening : happenings) {
        if (happening.isEmpty()) {
            continue;
        }
        const auto what = static_cast<unsigned char>(happening.front());
        const QByteArray text = happening.mid(1);
        switch (what % 4) {
        case 0:
            chat += text;
            break;
        case 1:
            chat = text;
            break;
        case 2:
            chat = chat.mid(qsizetype(what) % (chat.size() + 1)) + text;
            break;
        default:
            host = hosts[qsizetype(what / 4) % hosts.size()];
            chat += text;
        }
        noted.replace(chat.constData());
        plain.replace(chat.constData());
        const ChatReader::Reading fromNotes = readsNoted.read(noted, host);
        const ChatReader::Reading fromText = readsPlain.read(plain, host);

        ChatText whole;
        whole.replace(chat.constData());
        const ChatReader::Reading fresh = ChatReader().read(whole, host);
        FUZZ_CHECK(noted.cutText() == whole.cutText());
        FUZZ_CHECK(plain.cutText() == whole.cutText());
        FUZZ_CHECK(fromNotes.called == fresh.called);
        FUZZ_CHECK(fromText.called == fresh.called);
        FUZZ_CHECK(fromNotes.newGameBegan == fromText.newGameBegan);
    }
    return 0;
}
