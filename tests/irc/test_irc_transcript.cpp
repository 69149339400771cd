// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/transcript.h"
#include "core/chat_lines.h"
#include "irc/irc_transcript.h"
#include "support/chat_reading.h"

#include <QTest>
#include <array>

using Kind = IrcChatMessage::Kind;

namespace {
// Builds a message to the channel "#bingo" unless a target is given; the private rows pass the
// nick the message went to.
IrcChatMessage said(Kind kind, const QString& nick, const QString& text, bool action = false,
                    const QString& target = QStringLiteral("#bingo")) {
    IrcChatMessage message;
    message.kind = kind;
    message.nick = nick;
    message.text = text;
    message.action = action;
    message.target = target;
    return message;
}
} // namespace

class IrcTranscriptTest : public QObject {
    Q_OBJECT
private slots:
    // Each message becomes one transcript line in code page 1252, ending in CR LF, which the check
    // adds to the expected bytes.
    void eachMessageIsOneLineLaidOutForTheCard_data() {
        QTest::addColumn<IrcChatMessage>("message");
        QTest::addColumn<QByteArray>("line");
        // A channel line is the nick, a colon, two spaces, the trimmed text and one space; action
        // and private lines end without that space.
        QTest::newRow("a call, its spaces put back")
            << said(Kind::Channel, "Sam", "B - 7") << QByteArray("Sam:  B - 7 ");
        QTest::newRow("outer spaces of the message dropped")
            << said(Kind::Channel, "Sam", "   B - 7   ") << QByteArray("Sam:  B - 7 ");
        QTest::newRow("our own channel message")
            << said(Kind::OwnChannel, "Bea", "hello all") << QByteArray("Bea:  hello all ");
        QTest::newRow("action") << said(Kind::Channel, "Sam", "waves ", true)
                                << QByteArray("* Sam waves");
        QTest::newRow("private to us")
            << said(Kind::Private, "Sam", " Good card, Bea ", false, "Bea")
            << QByteArray("Sam (private): Good card, Bea");
        QTest::newRow("our private message to the host")
            << said(Kind::OwnPrivate, "Bea", "*** BINGO ***", false, "Sam")
            << QByteArray("Bea (private to Sam): *** BINGO ***");
        // CR, LF, NUL, tab and other control characters each turn into a space, in the nick as in
        // the text, so no one can start a line that looks like another's.
        QTest::newRow("CR LF inside cannot start a line of someone else")
            << said(Kind::Channel, "Eve", "hi\r\nSam:  B - 7 ")
            << QByteArray("Eve:  hi  Sam:  B - 7 ");
        QTest::newRow("NUL and other control characters")
            << said(Kind::Channel, "Eve", QStringLiteral("a") + QChar(0) + "b\tc\x01" + "d")
            << QByteArray("Eve:  a b c d ");
        QTest::newRow("control characters in a nick")
            << said(Kind::Channel, "E\rv\ne", "x") << QByteArray("E v e:  x ");
        // Bold and colour codes are stripped, and a colour code takes its "04,12" digits along, so
        // the call reads as "B - 7".
        QTest::newRow("bold around a call") << said(Kind::Channel, "Sam",
                                                    "\x02"
                                                    "B - 7\x02")
                                            << QByteArray("Sam:  B - 7 ");
        QTest::newRow("colour code takes its digits along") << said(Kind::Channel, "Sam",
                                                                    "\x03"
                                                                    "04,12B - 7\x03")
                                                            << QByteArray("Sam:  B - 7 ");
        // Characters that code page 1252 holds map to its bytes, "ë" to 0xEB and "€" to 0x80; the
        // rest become "?".
        QTest::newRow("code page 1252 characters")
            << said(Kind::Channel, QString::fromUtf8("Zoë"), QString::fromUtf8("5 € for Zoë"))
            << QByteArray("Zo\xeb:  5 \x80 for Zo\xeb ");
        QTest::newRow("what code page 1252 cannot hold")
            << said(Kind::Channel, "Sam", QString::fromUtf8("\u4e2d \U0001F3B2 ok"))
            << QByteArray("Sam:  ? ? ok ");
        QTest::newRow("the host banner survives")
            << said(Kind::Channel, "Sam", Transcript::kHostBanner)
            << QByteArray("Sam:  ***\xa0Kobi Lask B\xa1ngo Ca\x8e\x8f"
                          "er\xa0*** ");
    }

    // A fresh transcript per row, so text() holds only that row's line.
    void eachMessageIsOneLineLaidOutForTheCard() {
        QFETCH(IrcChatMessage, message);
        IrcTranscript transcript;
        transcript.add(message);
        QFETCH(QByteArray, line);
        QCOMPARE(transcript.text(), line + "\r\n");
    }

    // Only the plain channel line with "B - 7" marks a number; the private, own and action lines
    // holding 8, 9 and 16 mark nothing.
    void theCardRecognisesCallsAndTheHostButNotPrivateOrOwnLines() {
        IrcTranscript transcript;
        transcript.add(said(Kind::Channel, "Sam", "Hello, YOUR HOST IS Sam"));
        transcript.add(said(Kind::Channel, "Sam", "B - 7"));
        transcript.add(said(Kind::Private, "Sam", "B - 8", false, "Bea"));
        transcript.add(said(Kind::OwnPrivate, "Bea", "B - 9", false, "Sam"));
        transcript.add(said(Kind::Channel, "Sam", "I - 16", true));
        const QByteArray chat = transcript.text();
        QCOMPARE(Transcript::hostFrom(ChatLines(chat, 0)), QStringLiteral("Sam"));
        // called holds 76 entries, indexed by the called number.
        const std::array<bool, 76> called = readChat(chat, QStringLiteral("Sam")).called;
        QVERIFY(called[7]);
        QVERIFY(!called[8]);
        QVERIFY(!called[9]);
        QVERIFY(!called[16]);
    }

    // 300 more lines of about 1000 characters than kMaxBytes can hold, so the oldest lines must be
    // dropped.
    void theTextKeepsOnlyTheNewestLinesWhole() {
        IrcTranscript transcript;
        const QString filler(1000, u'x');
        const int count = int(IrcTranscript::kMaxBytes / 1000) + 300;
        for (int i = 0; i < count; ++i) {
            transcript.add(said(Kind::Channel, "Sam", QString::number(i) + u' ' + filler));
        }
        const QByteArray& text = transcript.text();
        // Trimming keeps the text within kMaxBytes and removes no more than about kTrimBytes plus
        // a line, hence the 2000 bytes of slack.
        QVERIFY(text.size() <= IrcTranscript::kMaxBytes);
        QVERIFY(text.size() >= IrcTranscript::kMaxBytes - IrcTranscript::kTrimBytes - 2000);
        // The text starts at the beginning of a line and ends with the last line added, so
        // trimming drops whole lines only.
        QVERIFY(text.startsWith("Sam:  "));
        QVERIFY(text.endsWith(QByteArray("Sam:  ") + QByteArray::number(count - 1) + ' ' +
                              filler.toLatin1() + " \r\n"));
    }
};

QTEST_GUILESS_MAIN(IrcTranscriptTest)
#include "test_irc_transcript.moc"
