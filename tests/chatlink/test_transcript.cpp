// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/chat_reader.h"
#include "chatlink/transcript.h"
#include "core/chat_text.h"
#include "core/codepage.h"
#include "core/text.h"
#include "support/chat_reading.h"
#include "support/files.h"
#include "support/test_game.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTest>
#include <random>

namespace {
// This is placed in hostName before the host is looked for. A row that expects it back shows that
// findHost left the name unchanged.
const QString kBefore = QStringLiteral("(before)");

// The widened text by the system's own converter, so that a fault of the program's table shows.
QString systemWiden(QByteArrayView bytes) {
    // Qt's own windows-1252 decoder is used here, independent of the program's table.
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

// Whether position at of text begins a line: the start of the text, or right after CR or LF.
bool beginsLine(const QString& text, qsizetype at) {
    // Either a carriage return or a line feed before a position ends a line, so a lone CR or a
    // lone LF counts on its own.
    return at == 0 || text[at - 1] == u'\r' || text[at - 1] == u'\n';
}

// Where the spaces from a position on end.
qsizetype afterSpaces(const QString& text, qsizetype at) {
    // Only the space character counts; tabs and other blanks stop the scan.
    while (at < text.size() && text[at] == u' ') {
        ++at;
    }
    return at;
}

// Where the line that begins at lineStart, after some of its leading spaces, begins with start;
// -1 when it does not.
qsizetype lineBeginsWith(const QString& text, qsizetype lineStart, const QString& start) {
    // Every position from the line start up to its first non-space is tried, so start may follow
    // any number of the leading spaces, none included. For example, in "  Sam:" the start "Sam:"
    // is found at 2.
    for (qsizetype at = lineStart; at <= afterSpaces(text, lineStart); ++at) {
        if (text.mid(at).startsWith(start)) {
            return at;
        }
    }
    return -1;
}

// The cut and the recognition by their plain definitions: every place of the marker in capitals,
// the last one that begins the message of a line of the host's (spaces, the host's name, a colon,
// spaces, the marker; any place with no host); then a look for each of the 75 calls at every line
// start, after any of its spaces.
QString plainCut(const QString& text, const QString& host) {
    // Each occurrence of the capital marker is examined, starting the next search one past the
    // previous hit. For each one, the scan walks back to the start of its line.
    const QString marker = QStringLiteral("STARTING NEW GAME");
    qsizetype last = -1;
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1)) {
        qsizetype lineStart = at;
        while (!beginsLine(text, lineStart)) {
            --lineStart;
        }
        const qsizetype name = lineBeginsWith(text, lineStart, host + u':');
        // A marker counts when isBlank(host) holds, or when the line reads host, colon and then
        // only spaces up to the marker. name + host.size() + 1 is the position just past the
        // colon.
        if (isBlank(host) || (name >= 0 && afterSpaces(text, name + host.size() + 1) == at)) {
            last = at;
        }
    }
    // The cut keeps what follows the last marker that counts. For example, "Sam: STARTING NEW GAME
    // 1" with host "Sam" leaves " 1"; with no marker that counts, the whole text is kept.
    return last < 0 ? text : text.mid(last + marker.size());
}

// Each number from 1 to 75 is looked for as host + ": " + its call text. For 1 that is "Sam:  B -
// 1 ", with two spaces after the colon. The check is made at each line start, after any of its
// leading spaces. Each number is listed at most once, in ascending order.
QList<int> plainCalls(const QString& text, const QString& host) {
    QList<int> called;
    for (int n = 1; n <= 75; ++n) {
        const QString call = host + QStringLiteral(": ") + Transcript::callTextFor(n);
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (beginsLine(text, at) && lineBeginsWith(text, at, call) >= 0) {
                called << n;
                break;
            }
        }
    }
    return called;
}

// Every set index from 0 to 75 is listed in ascending order, including 0 if it is set, so a stray
// mark there would show up in a comparison.
QList<int> calledNumbers(const std::array<bool, 76>& called) {
    QList<int> numbers;
    for (int n = 0; n <= 75; ++n) {
        if (called[std::size_t(n)]) {
            numbers << n;
        }
    }
    return numbers;
}
} // namespace

class TranscriptTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the chat text, the lines refreshTranscript must return and the host findHost
    // must leave behind. kBefore means the name stays as it was.
    void theHostComesFromTheLastHostLine_data() {
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("host");
        const QString banner = Transcript::kHostBanner;

        QTest::newRow("first line is the only host line")
            << "Sam: YOUR HOST IS Sam\r\nAnn: hi\r\n"
            << QStringList{"Sam: YOUR HOST IS Sam", "Ann: hi"} << "Sam";
        QTest::newRow("a later banner beats an earlier host line")
            << "Ann: your host is Ann\r\nBob: " + banner + " welcomes you\r\nCid: hi\r\n"
            << QStringList{"Ann: your host is Ann", "Bob: " + banner + " welcomes you", "Cid: hi"}
            << "Bob";
        QTest::newRow("a later new game beats an earlier banner")
            << "Bob: " + banner + "\r\nAnn: Starting New Game\r\n"
            << QStringList{"Bob: " + banner, "Ann: Starting New Game"} << "Ann";
        // The name is everything before the last colon, so a colon inside the message becomes part
        // of the name.
        QTest::newRow("the name ends at the last colon")
            << "Ann: your host is Bob: hello\r\n"
            << QStringList{"Ann: your host is Bob: hello"} << "Ann: your host is Bob";
        QTest::newRow("host line without colon changes nothing")
            << "YOUR HOST IS Sam\r\n"
            << QStringList{"YOUR HOST IS Sam"} << kBefore;
        // Only the last host line decides. This one has no colon, so no name is taken and the
        // earlier "Ann" is not used either.
        QTest::newRow("the last host line decides even without a colon")
            << "Ann: YOUR HOST IS Ann\r\nyour host is Bob\r\n"
            << QStringList{"Ann: YOUR HOST IS Ann", "your host is Bob"} << kBefore;
        QTest::newRow("the banner counts only in its exact form")
            << "Ann: YOUR HOST IS Ann\r\nBob: " + banner.toLower() + "\r\n"
            << QStringList{"Ann: YOUR HOST IS Ann", "Bob: " + banner.toLower()} << "Ann";
        QTest::newRow("your host is in any case") << "Ann: yOuR hOsT iS Ann\r\n"
                                                  << QStringList{"Ann: yOuR hOsT iS Ann"} << "Ann";
        QTest::newRow("your host is at the end of a line is no marker")
            << "Ann: YOUR HOST IS Ann\r\nBob: who is YOUR HOST IS\r\n"
            << QStringList{"Ann: YOUR HOST IS Ann", "Bob: who is YOUR HOST IS"} << "Ann";
        QTest::newRow("no host line") << "Ann: hi\r\nBob: hello\r\n"
                                      << QStringList{"Ann: hi", "Bob: hello"} << kBefore;
        QTest::newRow("empty chat") << "" << QStringList{} << kBefore;
        // Lines made only of spaces are dropped, while spaces at either end of a kept line stay.
        // The name "Sam " is trimmed to "Sam".
        QTest::newRow("lines of spaces dropped, leading spaces kept")
            << "   \r\n  Sam : YOUR HOST IS Sam  \r\n\r\n \r\n"
            << QStringList{"  Sam : YOUR HOST IS Sam  "} << "Sam";
        QTest::newRow("only spaces are trimmed")
            << "\tSam: YOUR HOST IS Sam\r\n\t\r\n"
            << QStringList{"\tSam: YOUR HOST IS Sam", "\t"} << "Sam"; // no control character
        QTest::newRow("a lone carriage return ends a line")
            << "Ann: hi\rSam: YOUR HOST IS Sam\r" << QStringList{"Ann: hi", "Sam: YOUR HOST IS Sam"}
            << "Sam";
        // A lone line feed does not split lines, yet the name is taken after it. So "Sam" comes
        // from the part after the LF.
        QTest::newRow("a lone line feed stays in the line")
            << "Ann: hi\nSam: STARTING NEW GAME\r\n"
            << QStringList{"Ann: hi\nSam: STARTING NEW GAME"} << "Sam"; // the name after it
        // After a carriage return, one following line feed is consumed; a second one begins the
        // next line.
        QTest::newRow("only the line feed right after a carriage return is skipped")
            << "Ann: hi\r\n\nSam: YOUR HOST IS Sam"
            << QStringList{"Ann: hi", "\nSam: YOUR HOST IS Sam"} << "Sam";
        QTest::newRow("an empty name is a name") << ": STARTING NEW GAME\r\n"
                                                 << QStringList{": STARTING NEW GAME"} << "";
    }

    void theHostComesFromTheLastHostLine() {
        QFETCH(QString, chat);
        QFETCH(QStringList, lines);
        QFETCH(QString, host);
        TestGame t;
        t.start();
        t.bridge.chatText = toSingleByte(chat);
        t.chat().hostName = kBefore;
        // refreshTranscript and findHost each fetch the chat once, and that accounts for the count
        // of two checked below.
        QCOMPARE(t.game().transcript().refreshTranscript().toStringList(), lines);
        t.game().transcript().findHost();
        QCOMPARE(t.chat().hostName, host);
        QCOMPARE(t.bridge.getAllTextCount, 2); // one fetch each
    }

    // The lines share the chat's bytes: a delivery after the refresh must not change them.
    void theLinesOfARefreshStayWhenTheChatMovesOn() {
        TestGame t;
        t.start();
        t.bridge.chatText = "Sam: YOUR HOST IS Sam\r\nAnn: hi\r\n";
        // The lines are taken before the chat changes twice. Yet they still hold the first
        // delivery, while the chat text holds the last one.
        const ChatLines lines = t.game().transcript().refreshTranscript();
        t.bridge.chatText += "Bob: more\r\n";
        t.libraryChat.fetchText();
        t.bridge.chatText = "Cid: another chat\r\n";
        t.libraryChat.fetchText();
        QCOMPARE(lines.toStringList(), (QStringList{"Sam: YOUR HOST IS Sam", "Ann: hi"}));
        QCOMPARE(t.libraryChat.text().text(), QStringLiteral("Cid: another chat\r\n"));
    }

    void getHostEmptiesTheBoxWhenNoHostIsFound() {
        TestGame t;
        t.start();
        // This host line has no colon, so no host is found.
        t.bridge.chatText = "YOUR HOST IS Sam\r\n";
        t.chat().hostName = QStringLiteral("Old");
        const int focusBefore = t.ui.focusHostBoxCount;
        // With no host found, the host name is cleared and the host box gets focus one more time.
        t.game().refreshHostName();
        QCOMPARE(t.chat().hostName, QString());
        QCOMPARE(t.ui.focusHostBoxCount, focusBefore + 1);
    }

    void theScratchFileHoldsTheChatInTheCodePage() {
        TestGame t;
        t.start();
        t.bridge.chatText = "Sam: YOUR HOST IS Sam\r\nZo\xEB: \x80\r\n";
        t.game().transcript().refreshTranscript();
        // The scratch file holds the raw single-byte chat followed by CR LF. A text that already
        // ends in CR LF therefore ends with two.
        QCOMPARE(contents(t.dataPath("temp.tmp")), t.bridge.chatText + "\r\n");
        t.bridge.chatText = "Sam: hi";
        // A second refresh replaces the file's contents and does not append to them; "Sam: hi"
        // becomes "Sam: hi\r\n".
        t.game().transcript().refreshTranscript();
        QCOMPARE(contents(t.dataPath("temp.tmp")), QByteArray("Sam: hi\r\n"));
    }

    void theScratchFileReplacesALinkInsteadOfWritingThroughIt() {
        TestGame t;
        t.start();
        const QString other = t.dataPath("someone-elses.txt");
        writeFile(other, "keep me");
        // temp.tmp is made a symbolic link to another file before the refresh.
        QVERIFY(QFile::link(other, t.dataPath("temp.tmp")));
        t.bridge.chatText = "Sam: YOUR HOST IS Sam";
        t.game().refreshHostName();
        // The linked file keeps its contents. temp.tmp becomes an ordinary file holding the chat,
        // and the host is still found.
        QCOMPARE(contents(other), QByteArray("keep me"));
        QVERIFY(!QFileInfo(t.dataPath("temp.tmp")).isSymLink());
        QCOMPARE(contents(t.dataPath("temp.tmp")), QByteArray("Sam: YOUR HOST IS Sam\r\n"));
        QCOMPARE(t.chat().hostName, QStringLiteral("Sam"));
    }

    void theHostIsFoundWhenTheScratchFileCannotBeWritten() {
        TestGame t;
        t.start();
        // A directory named temp.tmp blocks the scratch file. The host must still be read from the
        // chat.
        QVERIFY(QDir(t.dataDir.path()).mkdir(QStringLiteral("temp.tmp")));
        t.bridge.chatText = "Sam: YOUR HOST IS Sam\r\n";
        t.game().refreshHostName();
        QCOMPARE(t.chat().hostName, QStringLiteral("Sam"));
    }

    void theNewGameCutKeepsWhatFollowsTheHostsLastMarker_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QByteArray>("cut");
        // With no host known, every marker in capitals counts.
        QTest::newRow("no marker")
            << QByteArray("Sam:  B - 1 \r\n") << "" << QByteArray("Sam:  B - 1 \r\n");
        // Only the capital markers count, and the second of them is the last one. The cut starts
        // right after it, so " C" and the mixed-case forms are kept.
        QTest::newRow("two markers, other cases none")
            << QByteArray("a STARTING NEW GAME b STARTING NEW GAME C starting new game Starting "
                          "New Game d")
            << "" << QByteArray(" C starting new game Starting New Game d");
        QTest::newRow("text ending with the marker")
            << QByteArray("Sam:  B - 1 \r\nSam: STARTING NEW GAME") << "" << QByteArray();
        // A marker split by a line end is not matched, so the text is kept whole.
        QTest::newRow("a marker broken by a line end is none")
            << QByteArray("STARTING NEW\r\nGAME x") << "" << QByteArray("STARTING NEW\r\nGAME x");
        QTest::newRow("accented letters are not plain ones")
            << QByteArray("a ST\xC1RTING NEW GAME b") << ""
            << QByteArray("a ST\xC1RTING NEW GAME b");
        QTest::newRow("a marker at the very start")
            << QByteArray("STARTING NEW GAMEx") << "" << QByteArray("x");
        // Once the host is known, only a message of the host's that opens with the marker cuts.
        QTest::newRow("the host's announcement cuts")
            << QByteArray("Sam:  B - 1 \r\nSam: STARTING NEW GAME - game 4 is open for cards.\r\n"
                          "Ann: hi")
            << "Sam" << QByteArray(" - game 4 is open for cards.\r\nAnn: hi");
        // Spaces may stand before the host's name and after the colon, or be absent. The last such
        // marker, on the second line, leaves " 2".
        QTest::newRow("spaces before the host's name and after the colon, or none")
            << QByteArray("   Sam:   STARTING NEW GAME 1\r\nSam:STARTING NEW GAME 2") << "Sam"
            << QByteArray(" 2");
        QTest::newRow("a tab before the host's name does not cut")
            << QByteArray("\tSam: STARTING NEW GAME\r\nx") << "Sam"
            << QByteArray("\tSam: STARTING NEW GAME\r\nx");
        QTest::newRow("the host's remark about a new game does not cut")
            << QByteArray("Sam:  B - 1 \r\nSam: starting new game after this one, stay for it\r\n")
            << "Sam"
            << QByteArray("Sam:  B - 1 \r\nSam: starting new game after this one, stay for it\r\n");
        QTest::newRow("the marker later in the host's line does not cut")
            << QByteArray("Sam: Good luck! STARTING NEW GAME now\r\n") << "Sam"
            << QByteArray("Sam: Good luck! STARTING NEW GAME now\r\n");
        QTest::newRow("another speaker's question does not cut")
            << QByteArray("Sam:  B - 1 \r\nAnn: starting new game after this?\r\n") << "Sam"
            << QByteArray("Sam:  B - 1 \r\nAnn: starting new game after this?\r\n");
        QTest::newRow("the host's name inside another line does not cut")
            << QByteArray("Ann: Sam: STARTING NEW GAME\r\nx") << "Sam"
            << QByteArray("Ann: Sam: STARTING NEW GAME\r\nx");
        QTest::newRow("a speaker whose name ends in the host's does not cut")
            << QByteArray("BigSam: STARTING NEW GAME\r\nx") << "Sam"
            << QByteArray("BigSam: STARTING NEW GAME\r\nx");
        QTest::newRow("the host's name in another case does not cut")
            << QByteArray("sam: STARTING NEW GAME\r\nx") << "Sam"
            << QByteArray("sam: STARTING NEW GAME\r\nx");
        QTest::newRow("the host's name without a colon does not cut")
            << QByteArray("Sam STARTING NEW GAME\r\nx") << "Sam"
            << QByteArray("Sam STARTING NEW GAME\r\nx");
        // Only the host's markers count, so the cut follows Sam's marker even though Ann's comes
        // later.
        QTest::newRow("the host's last line cuts, another's after it does not")
            << QByteArray("Sam: STARTING NEW GAME 1\r\nAnn: STARTING NEW GAME 2\r\nx") << "Sam"
            << QByteArray(" 1\r\nAnn: STARTING NEW GAME 2\r\nx");
        QTest::newRow("a lone line feed begins a line")
            << QByteArray("Ann: hi\nSam: STARTING NEW GAME x") << "Sam" << QByteArray(" x");
        QTest::newRow("a lone carriage return begins a line")
            << QByteArray("Ann: hi\rSam: STARTING NEW GAME x") << "Sam" << QByteArray(" x");
        // Ł, the host here, has no Windows-1252 form, and the line naming "L" is not taken as the
        // host's, so the text stays whole.
        QTest::newRow("a host the chat cannot name cuts nothing")
            << QByteArray("L: STARTING NEW GAME x") << "\u0141"
            << QByteArray("L: STARTING NEW GAME x");
    }
    void theNewGameCutKeepsWhatFollowsTheHostsLastMarker() {
        QFETCH(QByteArray, text);
        QFETCH(QString, host);
        QFETCH(QByteArray, cut);
        // The cut bytes from the chat reading are compared with the expected ones.
        QCOMPARE(readChat(text, host).cut, cut);
    }

    void callsAreTheHostsNameColonSpaceAndACallText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QList<int>>("called");
        // A call is host + ": " + the call text. " B - 1 " gives "Sam:  B - 1 ", with two spaces
        // after the colon and a closing space.
        QTest::newRow("a call of 1") << QByteArray("Sam:  B - 1 \r\n") << "Sam" << QList<int>{1};
        // The closing space keeps " B - 1 " from matching inside " B - 10 ", so only 10 is marked.
        QTest::newRow("a call of 10 is not 1")
            << QByteArray("Sam:  B - 10 \r\n") << "Sam" << QList<int>{10};
        QTest::newRow("one space after the colon")
            << QByteArray("Sam: B - 1 \r\n") << "Sam" << QList<int>{};
        QTest::newRow("another character after the colon")
            << QByteArray("Sam:_ B - 1 \r\nSam:  B_- 2 \r\n") << "Sam" << QList<int>{};
        QTest::newRow("the name in another case")
            << QByteArray("sam:  B - 1 \r\n") << "Sam" << QList<int>{};
        QTest::newRow("no closing space at the end of a line")
            << QByteArray("Sam:  B - 1\r\nSam:  O - 75") << "Sam" << QList<int>{};
        // With "Sam " in the name box, the pattern becomes "Sam :  B - 1 ", so "Sam:" does not
        // match. A speaker named "Sam " matches, as the next row shows.
        QTest::newRow("a trailing space after the name in the box")
            << QByteArray("Sam:  B - 1 \r\n") << "Sam " << QList<int>{};
        QTest::newRow("a speaker whose name ends in a space")
            << QByteArray("Sam :  B - 1 \r\n") << "Sam " << QList<int>{1};
        QTest::newRow("the letter of another column")
            << QByteArray("Sam:  I - 1 \r\n") << "Sam" << QList<int>{};
        QTest::newRow("a lower-case letter")
            << QByteArray("Sam:  b - 1 \r\n") << "Sam" << QList<int>{};
        // Neither a leading zero, nor a number past 75, nor a third digit forms a known call text.
        QTest::newRow("a leading zero") << QByteArray("Sam:  B - 01 \r\n") << "Sam" << QList<int>{};
        QTest::newRow("beyond 75") << QByteArray("Sam:  O - 76 \r\n") << "Sam" << QList<int>{};
        QTest::newRow("three digits") << QByteArray("Sam:  O - 750 \r\n") << "Sam" << QList<int>{};
        QTest::newRow("one of every column")
            << QByteArray("Sam:  B - 15 \r\nSam:  I - 16 \r\nSam:  N - 45 \r\nSam:  G - 46 \r\n"
                          "Sam:  O - 75 \r\nSam:  O - 61 \r\n")
            << "Sam" << QList<int>{15, 16, 45, 46, 61, 75};
        // The host's name may itself contain a colon; the pattern is simply "a: a" + ": " + call
        // text.
        QTest::newRow("a name that itself holds a colon")
            << QByteArray("a: a:  B - 5 \r\n") << "a: a" << QList<int>{5};
        QTest::newRow("a call at the very start")
            << QByteArray("Sam:  B - 9 ") << "Sam" << QList<int>{9};
        QTest::newRow("after a lone line feed")
            << QByteArray("Ann: hi\nSam:  B - 9 ") << "Sam" << QList<int>{9};
        QTest::newRow("after a lone carriage return")
            << QByteArray("Ann: hi\rSam:  B - 9 ") << "Sam" << QList<int>{9};
        // Only the host's own lines call: these used to mark their numbers.
        QTest::newRow("the call quoted inside another speaker's line")
            << QByteArray("Ann: did Sam:  B - 7  come?\r\nAnn: I heard Sam:  N - 40 twice") << "Sam"
            << QList<int>{};
        QTest::newRow("a speaker whose name ends in the host's")
            << QByteArray("BigSam:  B - 7 \r\nPam Sam:  G - 50 \r\n") << "Sam" << QList<int>{};
        // Only calls after the host's last capital marker count, so only 3 is marked.
        QTest::newRow("calls before the host's last new game do not count")
            << QByteArray("Sam:  B - 1 \r\nSam: STARTING NEW GAME\r\nSam:  B - 2 \r\n"
                          "Sam: STARTING NEW GAME\r\nSam:  B - 3 \r\n")
            << "Sam" << QList<int>{3};
        QTest::newRow("the host's remark about a new game drops no call")
            << QByteArray("Sam:  B - 1 \r\nSam: starting new game after this one\r\nSam:  B - 2 ")
            << "Sam" << QList<int>{1, 2};
        QTest::newRow("spaces before the host's name")
            << QByteArray("   Sam:  B - 7 \r\nAnn: hi\n Sam:  B - 8 ") << "Sam" << QList<int>{7, 8};
        // A tab and byte 0xA0 are not spaces, so neither line begins with the host's name.
        QTest::newRow("other blanks before the host's name")
            << QByteArray("\tSam:  B - 7 \r\n\xA0Sam:  B - 8 ") << "Sam" << QList<int>{};
        // The cut begins with the spaces after the marker. They are leading spaces of the cut's
        // first line, so the call after them counts.
        QTest::newRow("spaces right after the announcement begin a line")
            << QByteArray("Sam: STARTING NEW GAME  Sam:  B - 7 ") << "Sam" << QList<int>{7};
        QTest::newRow("another speaker's new game drops no call")
            << QByteArray("Sam:  B - 1 \r\nAnn: starting new game after this?\r\nSam:  B - 2 ")
            << "Sam" << QList<int>{1, 2};
        QTest::newRow("a chat ending with the marker has no calls")
            << QByteArray("Sam:  B - 1 \r\nSam: STARTING NEW GAME") << "Sam" << QList<int>{};
        // The cut starts right at "Sam:", which is the start of the text and so a line start.
        QTest::newRow("right after the marker is the start of the text")
            << QByteArray("Sam: STARTING NEW GAMESam:  B - 7 ") << "Sam" << QList<int>{7};
    }
    void callsAreTheHostsNameColonSpaceAndACallText() {
        QFETCH(QByteArray, text);
        QFETCH(QString, host);
        QFETCH(QList<int>, called);
        // The set indexes from the chat reading are compared with the expected numbers.
        QCOMPARE(calledNumbers(readChat(text, host).called), called);
    }

    // Random chats made of the pieces that matter: markers in mixed case and in pieces, names
    // and names that end in the host's, colons, spaces, letters, hyphens, digits, line ends and
    // letters whose upper case is no plain letter. The rules on a text of their own, and the
    // reader that keeps what it read from pass to pass while the chat grows, scrolls, changes
    // and changes host, agree with their plain definitions on the widened text.
    void theReadingsAgreeWithTheirPlainDefinitions() {
        // Whole markers and pieces of them come in mixed case. Alongside them are names, ones
        // ending in the host's name, colons, spaces, column letters, digits and all three line
        // ends. There are bytes whose upper case has no plain Windows-1252 letter, and a few
        // ready-made calls and markers.
        const QList<QByteArray> pieces = {"STARTING NEW GAME",
                                          "starting new game",
                                          "Starting New Game",
                                          "STARTING",
                                          " NEW",
                                          " GAME",
                                          "S",
                                          "s",
                                          "T",
                                          "g",
                                          "w",
                                          "Sam",
                                          "sam",
                                          "BigSam",
                                          "a",
                                          ":",
                                          ": ",
                                          " ",
                                          "  ",
                                          "B",
                                          "I",
                                          "O",
                                          "-",
                                          " - ",
                                          "1",
                                          "5",
                                          "7",
                                          "0",
                                          "75",
                                          "\r\n",
                                          "\r",
                                          "\n",
                                          "\xDF",
                                          "\xB5",
                                          "\xFF",
                                          "\xE9",
                                          "\x8E",
                                          "Sam:  B - 1 ",
                                          "Sam:  O - 75 ",
                                          "\r\nSam:  I - 20 \r\n",
                                          "Sam: STARTING NEW GAME",
                                          "\r\nSam: starting new game ",
                                          "\r\n  Sam:  STARTING NEW GAME - game 2",
                                          "\r\n   Sam:  B - 7 ",
                                          "\t",
                                          "a: a:  B - 7 ",
                                          ":  I - 20 "};
        // The hosts include one with a trailing space, one holding a colon, an empty one, a
        // lowercase one, one holding a line feed and one Windows-1252 cannot write.
        const QStringList hosts = {"Sam", "Sam ", "a: a", "", "sam", "a\nSam", "\u0141"};
        // A fixed seed makes every run draw the same texts, so a failure repeats.
        std::mt19937 random(20240601);
        const auto randomText = [&](int maxPieces) {
            QByteArray text;
            // Each text joins from 0 to maxPieces - 1 random pieces.
            const int count = int(random() % std::size_t(maxPieces));
            for (int i = 0; i < count; ++i) {
                text += pieces[qsizetype(random() % std::size_t(pieces.size()))];
            }
            return text;
        };
        const auto randomHost = [&] {
            return hosts[qsizetype(random() % std::size_t(hosts.size()))];
        };

        for (int round = 0; round < 3000; ++round) {
            const QByteArray text = randomText(40);
            const QString host = randomHost();
            const ChatReading reading = readChat(text, host);
            // The cut is checked against the plain definition on the widened text. The calls are
            // checked against the plain look run on the cut, since calls before the last marker do
            // not count.
            QCOMPARE(systemWiden(reading.cut), plainCut(systemWiden(text), host));
            QCOMPARE(calledNumbers(reading.called), plainCalls(systemWiden(reading.cut), host));
        }

        // The reader over a chat that lives on: a window on a long story that grows at its end by
        // any number of bytes (so a call or a marker may come in two parts) and scrolls at its
        // start. What the program holds as the chat text is the cut of the delivered text, or of
        // what it held when nothing was delivered.
        for (int chat = 0; chat < 100; ++chat) {
            // The chat text and the reader persist across all passes of one chat, so the reader's
            // kept state is tested as the chat changes.
            ChatText chatText;
            ChatReader reader;
            // Half of the chats note where the patterns may stand as the text comes in.
            if (chat % 2 == 0) {
                ChatReader::notePairsIn(chatText);
            }
            QByteArray story = randomText(120);
            qsizetype begin = 0;
            qsizetype end = 0;
            QString held; // the chat text by the plain rules
            QString host = randomHost();
            for (int pass = 0; pass < 80; ++pass) {
                bool delivers = true;
                switch (random() % 8) {
                case 0: // scrolled away at its start
                    // The window's start moves forward by 0 to end - begin bytes and never passes
                    // its end.
                    begin += qsizetype(random() % std::size_t(end - begin + 1));
                    break;
                case 1: // another chat
                    story = randomText(120);
                    begin = 0;
                    // A fresh story replaces the chat, with the window at its start and any length
                    // up to the whole story.
                    end = qsizetype(random() % std::size_t(story.size() + 1));
                    break;
                case 2: // another host, nothing delivered
                    host = randomHost();
                    delivers = false;
                    break;
                case 3: // nothing delivered
                    delivers = false;
                    break;
                default: // grown
                    // The window grows by 0 to 29 bytes, capped at the story's end. A call or a
                    // marker may therefore arrive in two parts.
                    end = std::min(story.size(), end + qsizetype(random() % 30));
                }
                // The slice is used only when this pass delivers. No piece holds a zero byte, so
                // the slice has none inside it.
                const QByteArray delivered = story.sliced(begin, end - begin);
                if (delivers) {
                    chatText.replace(delivered.constData());
                    held = systemWiden(delivered);
                }
                const ChatReader::Reading reading = reader.read(chatText, host);
                // The plain cut is applied on every pass, with the current host, including when
                // nothing was delivered. A host change can therefore cut what was already held.
                held = plainCut(held, host);
                QCOMPARE(chatText.text(), held);
                QCOMPARE(calledNumbers(reading.called), plainCalls(held, host));
            }
        }
    }

    void theCallTextsAreLetterNumberAndClosingSpace() {
        // Each call text is a space, the column letter, " - ", the number and a closing space. The
        // letter changes at 16, 31, 46 and 61: 15 is B and 16 is I.
        QCOMPARE(Transcript::callTextFor(1), QStringLiteral(" B - 1 "));
        QCOMPARE(Transcript::callTextFor(15), QStringLiteral(" B - 15 "));
        QCOMPARE(Transcript::callTextFor(16), QStringLiteral(" I - 16 "));
        QCOMPARE(Transcript::callTextFor(45), QStringLiteral(" N - 45 "));
        QCOMPARE(Transcript::callTextFor(46), QStringLiteral(" G - 46 "));
        QCOMPARE(Transcript::callTextFor(61), QStringLiteral(" O - 61 "));
        // Each call text, said by the host, is recognised as its own number and no other.
        for (int n = 1; n <= 75; ++n) {
            const ChatReading reading =
                readChat(toSingleByte("Sam: " + Transcript::callTextFor(n)), QStringLiteral("Sam"));
            QCOMPARE(calledNumbers(reading.called), QList<int>{n});
        }
    }

    // Which new game the reader takes for news: the host's next one, wherever the chat has moved,
    // and not the one it already knew.
    void aNewGameOfTheHostIsToldFromTheOneBefore_data() {
        // Each row gives the chat as first read and as read next, and whether the second read
        // reports a new game.
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("news");
        const QByteArray game1 = "Sam: STARTING NEW GAME - game 1\r\nSam:  B - 1 \r\nAnn: hi\r\n";
        const QByteArray game2 = "Sam: STARTING NEW GAME - game 2\r\nSam:  B - 2 \r\n";
        const QByteArray same = "Sam: STARTING NEW GAME\r\nSam:  B - 1 \r\n";
        QTest::newRow("a first new game after a read without one")
            << QByteArray("Ann: hi\r\n") << game1 << true;
        QTest::newRow("the same game, the chat grown") << game1 << game1 + "Ann: yes\r\n" << false;
        QTest::newRow("the next game in the grown chat") << game1 << game1 + game2 << true;
        QTest::newRow("the same game, the chat scrolled")
            << "Ann: old\r\n" + game1 << game1 + "Ann: yes\r\n"
            << false;
        // game1.mid(10) drops "Sam: START", so the first game's marker has scrolled partly away.
        // The new marker in game2 is news.
        QTest::newRow("the next game in the scrolled chat")
            << "Ann: old\r\n" + game1 << game1.mid(10) + game2 << true;
        // The next game uses the same words as the one before. Both it and the earlier call after
        // it are new, so it counts as news.
        QTest::newRow("the same words for the next game, the chat scrolled")
            << "Ann: old\r\n" + same + "Sam:  B - 5 \r\n"
            << same + "Sam:  B - 5 \r\n" + same << true;
        QTest::newRow("another speaker's new game") << game1 << game1 + "Ann: STARTING NEW GAME\r\n"
                                                    << false;
        QTest::newRow("the host's remark about a new game")
            << game1 << game1 + "Sam: starting new game after this one, stay for it\r\n"
            << false;
        QTest::newRow("the next game announced after spaces")
            << game1 << game1 + "  Sam:  STARTING NEW GAME - game 2\r\n"
            << true;
        // A chat cleared down to a line without a marker reports no new game.
        QTest::newRow("the chat cleared") << game1 << QByteArray("Ann: hi\r\n") << false;
    }
    void aNewGameOfTheHostIsToldFromTheOneBefore() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, news);
        ChatText chat;
        ChatReader reader;
        chat.replace(first.constData());
        // The first read of any chat never reports a new game, even when the chat holds one.
        QVERIFY(!reader.read(chat, QStringLiteral("Sam")).newGameBegan);
        chat.replace(second.constData());
        QCOMPARE(reader.read(chat, QStringLiteral("Sam")).newGameBegan, news);
        // Told once: the pass after knows the game.
        chat.replace((second + "Ann: more\r\n").constData());
        QVERIFY(!reader.read(chat, QStringLiteral("Sam")).newGameBegan);
    }
};

QTEST_GUILESS_MAIN(TranscriptTest)
#include "test_transcript.moc"
