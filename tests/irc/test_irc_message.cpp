// SPDX-License-Identifier: GPL-3.0-or-later
#include "irc/irc_message.h"

#include <QTest>

namespace {
using Tags = QList<std::pair<QByteArray, QString>>;

// Calls nextLine until it yields nothing, so every complete line buffered so far comes back in
// order, while a partial line without its end stays in the reader for the next append.
QList<QByteArray> linesOf(IrcLineReader& reader) {
    QList<QByteArray> lines;
    while (const std::optional<QByteArray> line = reader.nextLine()) {
        lines << *line;
    }
    return lines;
}
} // namespace

// Each _data slot fills rows that QtTest feeds, one run per row, to the slot of the same name
// without the suffix.
class IrcMessageTest : public QObject {
    Q_OBJECT
private slots:
    // Rows cover the parts parse splits a line into: the prefix without its leading colon, the
    // nick taken from that prefix, the command, and the parameters with the trailing one last.
    void aLineReadsAsPrefixCommandAndParameters_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("nick");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QList<QByteArray>>("parameters");

        // nick() stops at the "!", so the prefix "Sam!~sam@host" gives the nick "Sam".
        QTest::newRow("channel message")
            << QByteArray(":Sam!~sam@host PRIVMSG #bingo :B - 7") << QByteArray("Sam!~sam@host")
            << QByteArray("Sam") << QByteArray("PRIVMSG") << QList<QByteArray>{"#bingo", "B - 7"};
        // Everything after " :" is one parameter, with its inner and outer spaces and its colons
        // kept.
        QTest::newRow("trailing keeps its spaces and colons")
            << QByteArray(":Sam PRIVMSG #bingo :  a : b  ") << QByteArray("Sam")
            << QByteArray("Sam") << QByteArray("PRIVMSG")
            << QList<QByteArray>{"#bingo", "  a : b  "};
        QTest::newRow("no prefix") << QByteArray("PING :irc.test") << QByteArray() << QByteArray()
                                   << QByteArray("PING") << QList<QByteArray>{"irc.test"};
        // A server name such as "irc.test" has no "!" or "@", so nick() returns the whole prefix;
        // the middle parameters come before the trailing one, in order.
        QTest::newRow("numeric with middle parameters")
            << QByteArray(":irc.test 433 * Bea :Nickname already in use") << QByteArray("irc.test")
            << QByteArray("irc.test") << QByteArray("433")
            << QList<QByteArray>{"*", "Bea", "Nickname already in use"};
        // Tags are read off before the prefix and do not shift the prefix, the command or the
        // parameters.
        QTest::newRow("tags before the prefix")
            << QByteArray("@time=2024-01-01T00:00:00Z;x=y :Sam!u@h PRIVMSG #b :hi")
            << QByteArray("Sam!u@h") << QByteArray("Sam") << QByteArray("PRIVMSG")
            << QList<QByteArray>{"#b", "hi"};
        // The command is upper-cased on reading, so "privmsg" compares equal to "PRIVMSG".
        QTest::newRow("command in lower case")
            << QByteArray("privmsg #b :hi") << QByteArray() << QByteArray() << QByteArray("PRIVMSG")
            << QList<QByteArray>{"#b", "hi"};
        // Runs of spaces count as one separator and leave no empty middle parameters.
        QTest::newRow("runs of spaces between words")
            << QByteArray(":Sam   JOIN    #bingo") << QByteArray("Sam") << QByteArray("Sam")
            << QByteArray("JOIN") << QList<QByteArray>{"#bingo"};
        // A colon with nothing after it still gives a parameter, an empty one, so the list holds
        // two entries.
        QTest::newRow("empty trailing")
            << QByteArray(":Sam PRIVMSG #b :") << QByteArray("Sam") << QByteArray("Sam")
            << QByteArray("PRIVMSG") << QList<QByteArray>{"#b", ""};
        // A bare ":" followed by a space gives an empty prefix and nick rather than rejecting the
        // line.
        QTest::newRow("empty prefix")
            << QByteArray(": PRIVMSG #b :hi") << QByteArray() << QByteArray()
            << QByteArray("PRIVMSG") << QList<QByteArray>{"#b", "hi"};
        // nick() also cuts at "@", giving "Sam" from "Sam@host"; a QUIT with no parameters gives
        // an empty list.
        QTest::newRow("nick with host only")
            << QByteArray(":Sam@host QUIT") << QByteArray("Sam@host") << QByteArray("Sam")
            << QByteArray("QUIT") << QList<QByteArray>{};
        // Parameters stay raw bytes here; turning them into text is the job of decodeIrcText,
        // tested at the end.
        QTest::newRow("bytes that are not UTF-8 pass untouched")
            << QByteArray(":Sam PRIVMSG #b :caf\xe9 \xff\xfe") << QByteArray("Sam")
            << QByteArray("Sam") << QByteArray("PRIVMSG")
            << QList<QByteArray>{"#b", "caf\xe9 \xff\xfe"};
    }

    // A nullopt from parse fails QVERIFY before any field is read, so every row must hold a
    // command.
    void aLineReadsAsPrefixCommandAndParameters() {
        QFETCH(QByteArray, line);
        const std::optional<IrcMessage> message = IrcMessage::parse(line);
        QVERIFY(message);
        QTEST(message->prefix, "prefix");
        QTEST(message->nick(), "nick");
        QTEST(message->command, "command");
        QTEST(message->parameters, "parameters");
    }

    // Tags are an ordered list of name and decoded value pairs, compared whole, so both their
    // order and their count matter.
    void tagsReadAsNamesAndUnescapedValues_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<Tags>("tags");
        QTest::newRow("server time and account")
            << QByteArray("@time=2024-01-01T10:00:00.123Z;account=ann :Ann!u@h PRIVMSG Sam :hi")
            << Tags{{"time", QStringLiteral("2024-01-01T10:00:00.123Z")},
                    {"account", QStringLiteral("ann")}};
        // A name without "=" keeps a null QString; names starting with "+" or holding "/" and "."
        // are kept as names.
        QTest::newRow("a tag without a value, a client tag, a vendor tag")
            << QByteArray("@bot;+draft/reply=42;inspircd.org/echo PRIVMSG #b :x")
            << Tags{{"bot", QString()},
                    {"+draft/reply", QStringLiteral("42")},
                    {"inspircd.org/echo", QString()}};
        // The escapes are those of IRCv3 message tags: "\:" becomes ";", "\s" a space, "\\" one
        // backslash, "\r" and "\n" CR and LF.
        QTest::newRow("escapes undone")
            << QByteArray("@a=one\\:two\\sthree\\\\four\\rfive\\nsix PING")
            << Tags{{"a", QStringLiteral("one;two three\\four\rfive\nsix")}};
        // "\y" yields "y", and a backslash ending a value is dropped.
        QTest::newRow("an unknown escape stands for its character, a lone backslash for nothing")
            << QByteArray("@a=x\\yz;b=end\\ PING")
            << Tags{{"a", QStringLiteral("xyz")}, {"b", QStringLiteral("end")}};
        // A repeated name keeps a single entry, holding its last value.
        QTest::newRow("the last of a name counts")
            << QByteArray("@a=1;a=2 PING") << Tags{{"a", QStringLiteral("2")}};
        // Empty names, a lone "+" and names holding "!" are skipped while the line still parses,
        // leaving only "ok".
        QTest::newRow("empty and malformed names are skipped")
            << QByteArray("@;=x;ok=1;;+=2;bad!name=3 PING") << Tags{{"ok", QStringLiteral("1")}};
        // Tag values are decoded as UTF-8 into a QString.
        QTest::newRow("UTF-8 values")
            << QByteArray("@a=Zo\xc3\xab PING") << Tags{{"a", QString::fromUtf8("Zo\xc3\xab")}};
    }

    void tagsReadAsNamesAndUnescapedValues() {
        QFETCH(QByteArray, line);
        const std::optional<IrcMessage> message = IrcMessage::parse(line);
        QVERIFY(message);
        QTEST(message->tags, "tags");
        // A non-empty command shows that the tags were not mistaken for it.
        QVERIFY(!message->command.isEmpty());
    }

    // A server could send any amount of tags; only so many are kept, and a line whose tags
    // are longer than IRC allows is not read at all.
    void tagsAreBounded() {
        // 500 tags, "t0=v;" up to "t499=v;", go past kMaxTags; the earliest are kept, so t0 is
        // there and t499 is not.
        QByteArray many = "@";
        for (int i = 0; i < 500; ++i) {
            many += "t" + QByteArray::number(i) + "=v;";
        }
        const std::optional<IrcMessage> kept = IrcMessage::parse(many + " PING :x");
        QVERIFY(kept);
        QCOMPARE(kept->tags.size(), IrcMessage::kMaxTags);
        QCOMPARE(kept->tag("t0"), std::optional(QStringLiteral("v")));
        QCOMPARE(kept->tag("t499"), std::nullopt);

        // "@a=" plus kMaxTagBytes bytes of value is longer than the tag limit, so parse rejects
        // the whole line rather than keeping some of it.
        const QByteArray tooLong = "@a=" + QByteArray(IrcMessage::kMaxTagBytes, 'x') + " PING :x";
        QVERIFY(!IrcMessage::parse(tooLong));
        // The reader still ends the rejected line at its CR LF, so the PING after it comes out as
        // a line of its own.
        IrcLineReader reader;
        reader.append(tooLong + "\r\nPING :y\r\n");
        QList<QByteArray> lines = linesOf(reader);
        QCOMPARE(lines.size(), 2);
        QVERIFY(!IrcMessage::parse(lines.first()));
        QCOMPARE(IrcMessage::parse(lines.last())->parameters, QList<QByteArray>{"y"});

        // Tags of the longest length and a message of the longest length make one whole line.
        const QByteArray tags = "@a=" + QByteArray(IrcMessage::kMaxTagBytes - 5, 'x') + " ";
        // ":Sam PRIVMSG #b :" is 17 bytes, so the body is exactly 510 bytes, the longest message
        // without CR LF.
        const QByteArray body = ":Sam PRIVMSG #b :" + QByteArray(510 - 17, 'y');
        // linesOf drained the reader before, so only this new line comes out.
        reader.append(tags + body + "\r\n");
        lines = linesOf(reader);
        QCOMPARE(lines, QList<QByteArray>{tags + body});
        // A longer message after tags is cut where an untagged one would be.
        reader.append(tags + body + "zzz\r\n");
        QCOMPARE(linesOf(reader), QList<QByteArray>{tags + body});
    }

    // Each row lacks a command, so parse must give nullopt.
    void aLineWithoutCommandReadsAsNothing_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only spaces") << QByteArray("     ");
        QTest::newRow("only a prefix") << QByteArray(":irc.test");
        QTest::newRow("only a prefix and spaces") << QByteArray(":irc.test   ");
        QTest::newRow("only tags") << QByteArray("@a=b");
        QTest::newRow("a lone colon") << QByteArray(":");
    }

    void aLineWithoutCommandReadsAsNothing() {
        QFETCH(QByteArray, line);
        QVERIFY(!IrcMessage::parse(line));
    }

    // IrcMessage::line builds an outgoing line from a command, middle parameters and a trailing
    // text; an empty QByteArray is expected for rows that cannot become one line.
    void aLineToSendIsOneSafeLine_data() {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QList<QByteArray>>("middle");
        QTest::addColumn<QByteArray>("trailing");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("private message")
            << QByteArray("PRIVMSG") << QList<QByteArray>{"Sam"} << QByteArray("*** BINGO ***")
            << QByteArray("PRIVMSG Sam :*** BINGO ***\r\n");
        // The trailing text always follows " :", so a text starting with ":" gets a second colon
        // and is still read as text.
        QTest::newRow("a text starting with a colon stays the text")
            << QByteArray("PRIVMSG") << QList<QByteArray>{"Sam"} << QByteArray(":)")
            << QByteArray("PRIVMSG Sam ::)\r\n");
        // CR and LF in the text each become a space, so "hi\r\nQUIT" turns into "hi  QUIT", with
        // two spaces, inside the one message.
        QTest::newRow("CR LF in the text cannot start a second command")
            << QByteArray("PRIVMSG") << QList<QByteArray>{"Sam"} << QByteArray("hi\r\nQUIT :bye")
            << QByteArray("PRIVMSG Sam :hi  QUIT :bye\r\n");
        // The length 3 keeps the NUL byte in the text, and line() turns it into a space.
        QTest::newRow("NUL in the text")
            << QByteArray("PRIVMSG") << QList<QByteArray>{"Sam"} << QByteArray("a\0b", 3)
            << QByteArray("PRIVMSG Sam :a b\r\n");
        // A bad target or command is refused rather than repaired: a space, CR LF, nothing at all
        // or a leading colon would change how the line is read.
        QTest::newRow("space in a target")
            << QByteArray("PRIVMSG") << QList<QByteArray>{"Sam #other"} << QByteArray("x")
            << QByteArray();
        QTest::newRow("CR LF in a target")
            << QByteArray("PRIVMSG") << QList<QByteArray>{"Sam\r\nQUIT"} << QByteArray("x")
            << QByteArray();
        QTest::newRow("empty target")
            << QByteArray("PRIVMSG") << QList<QByteArray>{""} << QByteArray("x") << QByteArray();
        QTest::newRow("target with a leading colon")
            << QByteArray("PRIVMSG") << QList<QByteArray>{":Sam"} << QByteArray("x")
            << QByteArray();
        QTest::newRow("command with a space")
            << QByteArray("PRIVMSG Sam") << QList<QByteArray>{} << QByteArray("x") << QByteArray();
    }

    void aLineToSendIsOneSafeLine() {
        QFETCH(QByteArray, command);
        QFETCH(QList<QByteArray>, middle);
        QFETCH(QByteArray, trailing);
        QTEST(IrcMessage::line(command, middle, trailing), "line");
    }

    // 600 "é" make 1200 bytes, more than one line holds, so the text must be cut.
    void aLongTextIsCutOnACharacterBoundary() {
        // "é" is two bytes; with an odd room the cut falls inside one.
        const QByteArray text = QString(600, QChar(0xE9)).toUtf8();
        // The line fits kMaxLineBytes and falls at most one byte short of it, the byte of the half
        // "é" that is left off.
        const QByteArray line = IrcMessage::line("PRIVMSG", {"Sam"}, text);
        QVERIFY(line.size() <= IrcMessage::kMaxLineBytes);
        QVERIFY(line.size() >= IrcMessage::kMaxLineBytes - 1);
        QVERIFY(line.endsWith("\r\n"));
        QCOMPARE(line.count("\r\n"), 1);
        // "PRIVMSG Sam :" is 13 bytes and CR LF 2, so this slice is the text that went out; it
        // decodes to whole "é", one per two bytes.
        const QByteArray sent = line.sliced(13, line.size() - 15);
        QCOMPARE(QString::fromUtf8(sent), QString(sent.size() / 2, QChar(0xE9)));

        // The fourth argument lowers the limit, and the result, CR LF included, stays within it.
        const QByteArray shorter = IrcMessage::line("PRIVMSG", {"Sam"}, text, 100);
        QVERIFY(shorter.size() <= 100);
        QVERIFY(shorter.endsWith("\r\n"));
    }

    // Chunks are appended one at a time, as socket reads would arrive, collecting the lines after
    // each.
    void serverBytesSplitIntoBoundedLines_data() {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("lines");
        // 17 bytes of head plus 10240 "x" are far over 510, so only the first 510 bytes come out
        // and the rest up to the line end is dropped.
        const QByteArray tenKilobytes = ":Sam PRIVMSG #b :" + QByteArray(10 * 1024, 'x');
        QTest::newRow("CR LF and bare LF") << QList<QByteArray>{"PING :a\r\nPING :b\nPING :c\r\n"}
                                           << QList<QByteArray>{"PING :a", "PING :b", "PING :c"};
        // A line comes out only once its end has arrived, even when CR and LF arrive in separate
        // chunks.
        QTest::newRow("a line split across reads")
            << QList<QByteArray>{"PRIV", "MSG #b :h", "i\r", "\n"}
            << QList<QByteArray>{"PRIVMSG #b :hi"};
        QTest::newRow("no line end yet")
            << QList<QByteArray>{"PING :a\r\nPING :b"} << QList<QByteArray>{"PING :a"};
        QTest::newRow("empty lines are skipped")
            << QList<QByteArray>{"\r\n\n\r\nPING :a\r\n"} << QList<QByteArray>{"PING :a"};
        QTest::newRow("a 10 kB line is cut and the next line survives")
            << QList<QByteArray>{tenKilobytes + "\r\nPING :a\r\n"}
            << QList<QByteArray>{tenKilobytes.left(510), "PING :a"};
        // Cutting works the same across several appends: the bytes past 510 in later chunks are
        // thrown away until the LF.
        QTest::newRow("a 10 kB line in small reads")
            << QList<QByteArray>{tenKilobytes.left(4000), tenKilobytes.mid(4000, 4000),
                                 tenKilobytes.mid(8000) + "\r", "\nPING :a\r\n"}
            << QList<QByteArray>{tenKilobytes.left(510), "PING :a"};
        // 510 bytes is the longest line that comes out uncut.
        QTest::newRow("a line of the longest length is whole")
            << QList<QByteArray>{QByteArray(510, 'y') + "\r", "\n"}
            << QList<QByteArray>{QByteArray(510, 'y')};
    }

    void serverBytesSplitIntoBoundedLines() {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, lines);
        IrcLineReader reader;
        QList<QByteArray> read;
        for (const QByteArray& chunk : chunks) {
            reader.append(chunk);
            read << linesOf(reader);
        }
        QCOMPARE(read, lines);
    }

    // decodeIrcText reads valid UTF-8 sequences as such and every other byte as Latin-1, so the
    // two can mix within one line.
    void ircTextIsUtf8WithLatin1ForTheRest_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("B - 7") << QStringLiteral("B - 7");
        QTest::newRow("UTF-8") << QByteArray("Zo\xc3\xab \xe2\x82\xac")
                               << QString::fromUtf8("Zoë €");
        QTest::newRow("outside the first plane")
            << QByteArray("\xf0\x9f\x8e\xb2") << QString::fromUtf8("\U0001F3B2");
        QTest::newRow("Latin-1") << QByteArray("caf\xe9") << QString::fromUtf8("café");
        QTest::newRow("UTF-8 and Latin-1 in one line")
            << QByteArray("\xc3\xa9 \xe9") << QString::fromUtf8("é é");
        // A cut, overlong or surrogate sequence is not valid UTF-8, so each of its bytes becomes
        // the Latin-1 character of that byte; "\xe2\x82" gives "â" and U+0082.
        QTest::newRow("a cut sequence at the end")
            << QByteArray("a\xe2\x82") << QString::fromUtf8("aâ\u0082");
        QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << QString::fromUtf8("À¯");
        QTest::newRow("surrogate")
            << QByteArray("\xed\xa0\x80") << QString::fromUtf8("í\u00a0\u0080");
    }

    void ircTextIsUtf8WithLatin1ForTheRest() {
        QFETCH(QByteArray, bytes);
        QTEST(decodeIrcText(bytes), "text");
    }
};

QTEST_GUILESS_MAIN(IrcMessageTest)
#include "test_irc_message.moc"
