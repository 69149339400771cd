// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/chat_text.h"

#include <QTest>
#include <random>

namespace {
// About 1 kB of chat, a few bytes beyond ASCII among it.
QByteArray someChat() {
    // Each line carries the byte 0xE9 after "caf", and 30 lines come to about 1 kB.
    QByteArray chat;
    for (int line = 0; line < 30; ++line) {
        chat += "Player" + QByteArray::number(line) + ": caf\xE9 number " +
                QByteArray::number(line * 7) + "\r\n";
    }
    return chat;
}
} // namespace

class ChatTextTest : public QObject {
    Q_OBJECT
private slots:
    void aDeliveryIsTakenWholeAndTheCutGoesBackToTheStart() {
        ChatText chat;
        // text() widens the bytes, and the last two bytes each become one character.
        chat.replace("Sam: STARTING NEW GAME\r\nSam:  B - 7 \r\nZo\xEB: \x80");
        QCOMPARE(chat.text(), QStringLiteral("Sam: STARTING NEW GAME\r\nSam:  B - 7 \r\nZo\u00EB: "
                                             "\u20AC"));
        // "Sam: STARTING NEW GAME" is 22 bytes, so the cut leaves the text starting at the CRLF.
        chat.setCutAt(22);
        QCOMPARE(chat.text(), QStringLiteral("\r\nSam:  B - 7 \r\nZo\u00EB: \u20AC"));
        // The cut shortens only text(); bytes() still holds all 44 delivered bytes.
        QCOMPARE(chat.bytes().size(), 44);
        chat.replace("Sam: hi");
        // A new delivery puts the cut back at 0.
        QCOMPARE(chat.cutAt(), 0);
        QCOMPARE(chat.text(), QStringLiteral("Sam: hi"));
        // A null delivery gives an empty text.
        chat.replace(nullptr);
        QCOMPARE(chat.text(), QString());
    }

    void whatStayedTheSameIsKnown_data() {
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<bool>("kept");
        const QByteArray chat = someChat();
        QByteArray changed = chat;
        QTest::newRow("the same text") << chat << true;
        QTest::newRow("a line more") << chat + "Sam:  B - 7 \r\n" << true;
        QTest::newRow("a byte more") << chat + "x" << true;
        // Changes fall on the first and last byte of the first step, the start of the second step,
        // a middle byte, the last byte of the last whole step and the very last byte.
        for (const qsizetype at : {qsizetype(0), qsizetype(63), qsizetype(64), qsizetype(500),
                                   chat.size() / 64 * 64 - 1, chat.size() - 1}) {
            changed = chat;
            // Flipping to 'x', or to 'y' when the byte is already 'x', guarantees the byte
            // differs.
            changed[at] = changed[at] == 'x' ? 'y' : 'x';
            QTest::newRow(qPrintable(QStringLiteral("a byte changed at %1").arg(at)))
                << changed + "more" << false;
        }
        QTest::newRow("a line scrolled away") << chat.mid(chat.indexOf('\n') + 1) + "more" << false;
        QTest::newRow("shorter by a byte") << chat.chopped(1) << false;
        QTest::newRow("cleared") << QByteArray() << false;
        // The sums see the step as numbers: swapping two of them in one step changes the
        // second sums.
        changed = chat;
        // Bytes 64 and 72 open the first and second numbers of the second step.
        std::swap(changed[64], changed[72]);
        QTest::newRow("two bytes swapped across numbers") << changed + "more" << false;
        // Swapping the first two steps leaves every first sum alike, because addition ignores
        // order; only the weighted second sums can tell them apart.
        QTest::newRow("two steps swapped")
            << chat.mid(64, 64) + chat.first(64) + chat.mid(128) + "more" << false;
    }
    void whatStayedTheSameIsKnown() {
        QFETCH(QByteArray, next);
        QFETCH(bool, kept);
        const QByteArray chat = someChat();
        ChatText text;
        text.replace(chat.constData());
        // markRead sets the text that keptSinceRead measures from.
        text.markRead();
        text.replace(next.constData());
        QCOMPARE(text.bytes(), QByteArrayView(next));
        // keptSinceRead equals the whole read length only when the next delivery starts with it;
        // otherwise it is 0.
        QCOMPARE(text.keptSinceRead(), kept ? chat.size() : 0);
    }

    // Deliveries of every kind in a row: the bytes are always the last delivery, what is known to
    // be kept is what a plain comparison gives, and the places of the pairs are those a plain
    // look finds.
    void manyDeliveriesInARow() {
        std::mt19937 random(3);
        ChatText text;
        const ByteScan::BytePair first{'g', 'w', 4, true};
        const ByteScan::BytePair second{':', '-', 5, false};
        // Only a noted pair combination gets places from pairPlaces.
        text.notePairs(first, second);
        QByteArray last;
        qsizetype keptExpected = 0;
        int checked = 0;
        for (int delivery = 0; delivery < 1500; ++delivery) {
            QByteArray next = last;
            switch (random() % 6) {
            case 0:
            case 1: // grows
                for (std::size_t i = random() % 300; i > 0; --i) {
                    next += "gGwW:-x "[random() % 8];
                }
                break;
            case 2: // scrolls
                // Scrolling drops a random prefix, possibly all of it, and adds "line". The old
                // text survives as a prefix only when nothing was dropped.
                next = next.mid(qsizetype(random() % std::size_t(next.size() + 1))) + "line";
                break;
            case 3: // one byte changed
                if (!next.isEmpty()) {
                    const qsizetype at = qsizetype(random() % std::size_t(next.size()));
                    // The new byte may equal the old one, so the startsWith check below decides
                    // whether anything was kept.
                    next[at] = char(1 + random() % 255);
                }
                break;
            case 4: // read by auto mark
                // No delivery follows, so the text stays the same, and the whole of it counts as
                // kept until a delivery breaks the prefix.
                text.markRead();
                keptExpected = last.size();
                continue;
            default: // a long text anew, some of it pairs
                // One capital letter is repeated up to 69999 times, with colons scattered in. A
                // 'G' or 'W' run still meets the first pair through case folding.
                next = QByteArray(qsizetype(random() % 70000), char('A' + random() % 26));
                for (std::size_t i = next.isEmpty() ? 0 : random() % 200; i > 0; --i) {
                    next[qsizetype(random() % std::size_t(next.size()))] = ':';
                }
            }
            // Once a delivery no longer starts with the previous one, nothing counts as kept until
            // the next markRead.
            if (!next.startsWith(last)) {
                keptExpected = 0;
            }
            text.replace(next.constData());
            last = next;
            QCOMPARE(text.bytes(), QByteArrayView(last));
            QCOMPARE(text.keptSinceRead(), keptExpected);
            // pairPlaces may return null, and only returned places are compared.
            if (const std::vector<qsizetype>* places = text.pairPlaces(first, second)) {
                std::vector<qsizetype> expected;
                // The plain look tries every start i whose i+5 lies inside the text.
                for (qsizetype i = 0; i + 5 < last.size(); ++i) {
                    const auto folded = [&](qsizetype at) { return char(last[at] | 0x20); };
                    if ((folded(i) == 'g' && folded(i + 4) == 'w') ||
                        (last[i] == ':' && last[i + 5] == '-')) {
                        expected.push_back(i);
                    }
                }
                QVERIFY(*places == expected);
                ++checked;
            }
        }
        // At least 500 deliveries must have produced places, so the comparison really ran.
        QVERIFY(checked > 500);
        // The pairs were noted in the other order, so this order has no places.
        QVERIFY(!text.pairPlaces(second, first));
    }

    // A text of nothing but such pairs keeps no places; the next ordinary one does again.
    void placesAreNotKeptForATextOfPairs() {
        ChatText text;
        const ByteScan::BytePair first{'g', 'w', 4, true};
        const ByteScan::BytePair second{':', '-', 5, false};
        text.notePairs(first, second);
        // 100000 'g' bytes hold no 'w', so no place is found, yet places are still kept.
        text.replace(QByteArray(100000, 'g').constData());
        QVERIFY(text.pairPlaces(first, second));
        QByteArray pairs;
        for (int i = 0; i < 20000; ++i) {
            // "gxxxw" matches the first pair at every fifth byte: 20000 matches in 100000 bytes.
            pairs += "gxxxw";
        }
        text.replace(pairs.constData());
        QVERIFY(!text.pairPlaces(first, second));
        text.replace("Sam:  B - 7 \r\n");
        QVERIFY(text.pairPlaces(first, second));
        // In "Sam:  B - 7 ", ':' sits at 3 and '-' at 8, five apart, which gives place 3.
        QCOMPARE(*text.pairPlaces(first, second), std::vector<qsizetype>{3});
    }
};

QTEST_GUILESS_MAIN(ChatTextTest)
#include "test_chat_text.moc"
