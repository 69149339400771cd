#include "chatlink/transcript.h"
#include "core/codepage.h"
#include "support/test_game.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <random>

namespace {
const QString kBefore = QStringLiteral("(before)");

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The cut and the recognition by their plain definitions: the upper-case form character by
// character, cut after the first marker for as long as there is one; then a search for each of
// the 75 calls in turn.
QString plainCut(QString text) {
    const QString marker = QStringLiteral("STARTING NEW GAME");
    for (;;) {
        QString upper = text;
        for (QChar& c : upper) {
            c = c.toUpper();
        }
        const qsizetype at = upper.indexOf(marker);
        if (at < 0) {
            return text;
        }
        text = text.mid(at + marker.size());
    }
}

std::array<bool, 76> plainCalls(const QString& text, const QString& host) {
    std::array<bool, 76> called{};
    for (int n = 1; n <= 75; ++n) {
        called[std::size_t(n)] =
            text.contains(host + QStringLiteral(": ") + Transcript::callTextFor(n));
    }
    return called;
}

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
        QTest::newRow("the name ends at the last colon")
            << "Ann: your host is Bob: hello\r\n"
            << QStringList{"Ann: your host is Bob: hello"} << "Ann: your host is Bob";
        QTest::newRow("host line without colon changes nothing")
            << "YOUR HOST IS Sam\r\n"
            << QStringList{"YOUR HOST IS Sam"} << kBefore;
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
        QTest::newRow("lines of spaces dropped, leading spaces kept")
            << "   \r\n  Sam : YOUR HOST IS Sam  \r\n\r\n \r\n"
            << QStringList{"  Sam : YOUR HOST IS Sam  "} << "Sam";
        QTest::newRow("only spaces are trimmed")
            << "\tSam: YOUR HOST IS Sam\r\n\t\r\n"
            << QStringList{"\tSam: YOUR HOST IS Sam", "\t"} << "\tSam";
        QTest::newRow("a lone carriage return ends a line")
            << "Ann: hi\rSam: YOUR HOST IS Sam\r" << QStringList{"Ann: hi", "Sam: YOUR HOST IS Sam"}
            << "Sam";
        QTest::newRow("a lone line feed stays in the line")
            << "Ann: hi\nSam: STARTING NEW GAME\r\n"
            << QStringList{"Ann: hi\nSam: STARTING NEW GAME"} << "Ann: hi\nSam";
        QTest::newRow("only the line feed right after a carriage return is skipped")
            << "Ann: hi\r\n\nSam: YOUR HOST IS Sam"
            << QStringList{"Ann: hi", "\nSam: YOUR HOST IS Sam"} << "\nSam";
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
        t.model().hostName = kBefore;
        t.game().transcript().findHost();
        QCOMPARE(t.model().transcriptLines, lines);
        QCOMPARE(t.model().hostName, host);
        QCOMPARE(t.bridge.getAllTextCount, 1);
    }

    void getHostEmptiesTheBoxWhenNoHostIsFound() {
        TestGame t;
        t.start();
        t.bridge.chatText = "YOUR HOST IS Sam\r\n";
        t.model().hostName = QStringLiteral("Old");
        const int focusBefore = t.ui.focusHostBoxCount;
        t.game().refreshHostName();
        QCOMPARE(t.model().hostName, QString());
        QCOMPARE(t.ui.focusHostBoxCount, focusBefore + 1);
    }

    void theScratchFileHoldsTheChatInTheCodePage() {
        TestGame t;
        t.start();
        t.bridge.chatText = "Sam: YOUR HOST IS Sam\r\nZo\xEB: \x80\r\n";
        t.game().transcript().refreshTranscript();
        QCOMPARE(fileBytes(t.dataPath("temp.tmp")), t.bridge.chatText + "\r\n");
        t.bridge.chatText = "Sam: hi";
        t.game().transcript().refreshTranscript();
        QCOMPARE(fileBytes(t.dataPath("temp.tmp")), QByteArray("Sam: hi\r\n"));
    }

    void theScratchFileReplacesALinkInsteadOfWritingThroughIt() {
        TestGame t;
        t.start();
        const QString other = t.dataPath("someone-elses.txt");
        {
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        }
        QVERIFY(QFile::link(other, t.dataPath("temp.tmp")));
        t.bridge.chatText = "Sam: YOUR HOST IS Sam";
        t.game().refreshHostName();
        QCOMPARE(fileBytes(other), QByteArray("keep me"));
        QVERIFY(!QFileInfo(t.dataPath("temp.tmp")).isSymLink());
        QCOMPARE(fileBytes(t.dataPath("temp.tmp")), QByteArray("Sam: YOUR HOST IS Sam\r\n"));
        QCOMPARE(t.model().hostName, QStringLiteral("Sam"));
    }

    void theHostIsFoundWhenTheScratchFileCannotBeWritten() {
        TestGame t;
        t.start();
        QVERIFY(QDir(t.dataDir.path()).mkdir(QStringLiteral("temp.tmp")));
        t.bridge.chatText = "Sam: YOUR HOST IS Sam\r\n";
        t.game().refreshHostName();
        QCOMPARE(t.model().hostName, QStringLiteral("Sam"));
        QCOMPARE(t.model().transcriptLines, QStringList{"Sam: YOUR HOST IS Sam"});
    }

    void theNewGameCutKeepsWhatFollowsTheLastMarker_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cut");
        QTest::newRow("no marker") << "Sam:  B - 1 \r\n"
                                   << "Sam:  B - 1 \r\n";
        QTest::newRow("two markers in any case") << "a STARTING NEW GAME b starting new Game C d"
                                                 << " C d";
        QTest::newRow("text ending with the marker") << "Sam:  B - 1 \r\nSam: Starting New Game"
                                                     << "";
        QTest::newRow("a marker broken by a line end is none") << "STARTING NEW\r\nGAME x"
                                                               << "STARTING NEW\r\nGAME x";
        QTest::newRow("sharp s is not two letters") << "a \u00DFtarting new game b"
                                                    << "a \u00DFtarting new game b";
        QTest::newRow("accented letters are not plain ones") << "a ST\u00C1RTING NEW GAME b"
                                                             << "a ST\u00C1RTING NEW GAME b";
        QTest::newRow("a marker at the very start") << "Starting new gamex"
                                                    << "x";
    }

    void theNewGameCutKeepsWhatFollowsTheLastMarker() {
        QFETCH(QString, text);
        QFETCH(QString, cut);
        QCOMPARE(Transcript::newGameCut(text), cut);
    }

    void callsAreTheHostsNameColonSpaceAndACallText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QList<int>>("called");
        QTest::newRow("a call of 1") << "Sam:  B - 1 \r\n"
                                     << "Sam" << QList<int>{1};
        QTest::newRow("a call of 10 is not 1") << "Sam:  B - 10 \r\n"
                                               << "Sam" << QList<int>{10};
        QTest::newRow("one space after the colon") << "Sam: B - 1 \r\n"
                                                   << "Sam" << QList<int>{};
        QTest::newRow("another character after the colon") << "Sam:_ B - 1 \r\nSam:  B_- 2 \r\n"
                                                           << "Sam" << QList<int>{};
        QTest::newRow("the name in another case") << "sam:  B - 1 \r\n"
                                                  << "Sam" << QList<int>{};
        QTest::newRow("no closing space at the end of a line") << "Sam:  B - 1\r\nSam:  O - 75"
                                                               << "Sam" << QList<int>{};
        QTest::newRow("a trailing space after the name in the box") << "Sam:  B - 1 \r\n"
                                                                    << "Sam " << QList<int>{};
        QTest::newRow("a speaker whose name ends in a space") << "Sam :  B - 1 \r\n"
                                                              << "Sam " << QList<int>{1};
        QTest::newRow("the letter of another column") << "Sam:  I - 1 \r\n"
                                                      << "Sam" << QList<int>{};
        QTest::newRow("a lower-case letter") << "Sam:  b - 1 \r\n"
                                             << "Sam" << QList<int>{};
        QTest::newRow("a leading zero") << "Sam:  B - 01 \r\n"
                                        << "Sam" << QList<int>{};
        QTest::newRow("beyond 75") << "Sam:  O - 76 \r\n"
                                   << "Sam" << QList<int>{};
        QTest::newRow("three digits") << "Sam:  O - 750 \r\n"
                                      << "Sam" << QList<int>{};
        QTest::newRow("one of every column")
            << "Sam:  B - 15 \r\nSam:  I - 16 \r\nSam:  N - 45 \r\nSam:  G - 46 \r\n"
               "Sam:  O - 75 \r\nSam:  O - 61 \r\n"
            << "Sam" << QList<int>{15, 16, 45, 46, 61, 75};
        QTest::newRow("a call anywhere in a line") << "Ann: I heard Sam:  N - 40 twice"
                                                   << "Sam" << QList<int>{40};
        QTest::newRow("another speaker ending in the name") << "Pam Sam:  G - 50 \r\n"
                                                            << "Sam" << QList<int>{50};
        QTest::newRow("a name that itself holds a colon") << "a: a: a:  B - 5 \r\n"
                                                          << "a: a" << QList<int>{5};
        QTest::newRow("a call at the very start") << "Sam:  B - 9 "
                                                  << "Sam" << QList<int>{9};
        QTest::newRow("calls before the last new game do not count, any case")
            << "Sam:  B - 1 \r\nSam: STARTING NEW GAME\r\nSam:  B - 2 \r\n"
               "Sam: starting new game\r\nSam:  B - 3 \r\n"
            << "Sam" << QList<int>{3};
        QTest::newRow("a chat ending with the marker has no calls")
            << "Sam:  B - 1 \r\nSam: Starting New Game"
            << "Sam" << QList<int>{};
    }

    void callsAreTheHostsNameColonSpaceAndACallText() {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(QList<int>, called);
        std::array<bool, 76> flags{};
        Transcript::recogniseCalls(Transcript::newGameCut(text), host, flags);
        QCOMPARE(calledNumbers(flags), called);
    }

    void theOnePassReadingsAgreeWithTheirPlainDefinitions() {
        // Random chats made of the pieces that matter: markers in mixed case and in pieces,
        // names, colons, spaces, letters, hyphens, digits, line ends and letters whose upper case
        // is not plain ASCII.
        const QStringList pieces = {"STARTING NEW GAME",
                                    "starting new game",
                                    "Starting New Game",
                                    "STARTING",
                                    " NEW",
                                    " GAME",
                                    "S",
                                    "s",
                                    "T",
                                    "Sam",
                                    "sam",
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
                                    "\u00DF",
                                    "\u017F",
                                    "\u0131",
                                    "\u00E9",
                                    "Sam:  B - 1 ",
                                    "Sam:  O - 75 ",
                                    "a: a:  B - 7 ",
                                    ":  I - 20 "};
        const QStringList hosts = {"Sam", "Sam ", "a: a", "", "sam"};
        std::mt19937 random(20240601);
        for (int round = 0; round < 3000; ++round) {
            QString text;
            const int count = int(random() % 40);
            for (int i = 0; i < count; ++i) {
                text += pieces[qsizetype(random() % std::size_t(pieces.size()))];
            }
            const QString host = hosts[qsizetype(random() % std::size_t(hosts.size()))];
            const QString cut = Transcript::newGameCut(text);
            QCOMPARE(cut, plainCut(text));
            std::array<bool, 76> called{};
            Transcript::recogniseCalls(cut, host, called);
            QCOMPARE(calledNumbers(called), calledNumbers(plainCalls(cut, host)));
        }
    }

    void recognitionOnlyAddsFlags() {
        std::array<bool, 76> flags{};
        flags[7] = true;
        Transcript::recogniseCalls(QStringLiteral("Sam:  B - 1 "), QStringLiteral("Sam"), flags);
        QCOMPARE(calledNumbers(flags), (QList<int>{1, 7}));
    }

    void theCallTextsAreLetterNumberAndClosingSpace() {
        TestGame t;
        t.start();
        QCOMPARE(t.model().callText(1), QStringLiteral(" B - 1 "));
        QCOMPARE(t.model().callText(15), QStringLiteral(" B - 15 "));
        QCOMPARE(t.model().callText(16), QStringLiteral(" I - 16 "));
        QCOMPARE(t.model().callText(45), QStringLiteral(" N - 45 "));
        QCOMPARE(t.model().callText(46), QStringLiteral(" G - 46 "));
        QCOMPARE(t.model().callText(61), QStringLiteral(" O - 61 "));
        // Each call text, said by the host, is recognised as its own number and no other.
        for (int n = 1; n <= 75; ++n) {
            std::array<bool, 76> flags{};
            Transcript::recogniseCalls("Sam: " + t.model().callText(n), QStringLiteral("Sam"),
                                       flags);
            QCOMPARE(calledNumbers(flags), QList<int>{n});
        }
    }
};

QTEST_GUILESS_MAIN(TranscriptTest)
#include "test_transcript.moc"
