/*
 * Tests the program's bridge loader and chat link against a real shared library, the scripted
 * bridge. That library's exported Script* functions set the chat text and the queued statuses, and
 * return a log of every bridge routine it received. initTestCase opens the same library through
 * QLibrary only to reach those functions, so the tests rely on both loads sharing its one static
 * script. initTestCase also writes a text file to act as a library that cannot load. init clears
 * the script before each test, and each test then compares the logged calls, or the loader's
 * refusal, with what is expected.
 */
#include "chatlink/bridge_loader.h"
#include "chatlink/chat_link.h"
#include "chatlink/chat_state.h"
#include "support/fake_clock.h"
#include "support/fake_ui.h"
#include "support/files.h"

#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTest>

// The scripted library is loaded through the program's own loader; its extra functions script
// the chat and the statuses and report what the library received.
class BridgeLoaderTest : public QObject {
    Q_OBJECT

    QLibrary script{besideTests("scriptedbridge")};
    // Resolved once in initTestCase. Every test calls them, so a failed resolve stops the run
    // there rather than crashing later.
    void (*scriptReset)() = nullptr;
    void (*setChat)(const char*) = nullptr;
    void (*pushStatus)(const char*) = nullptr;
    void (*rewriteNextMessage)(const char*) = nullptr;
    const char* (*calls)() = nullptr;
    QTemporaryDir dir;
    QString notALibrary;

    // ScriptCalls ends every call with "\n". SkipEmptyParts drops the empty piece after the final
    // newline, so the list holds exactly one entry per call.
    QStringList callsSoFar() const {
        return QString::fromLatin1(calls()).split(u'\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() {
        QVERIFY2(script.load(), qPrintable(script.errorString()));
        scriptReset = reinterpret_cast<void (*)()>(script.resolve("ScriptReset"));
        setChat = reinterpret_cast<void (*)(const char*)>(script.resolve("ScriptSetChat"));
        pushStatus = reinterpret_cast<void (*)(const char*)>(script.resolve("ScriptPushStatus"));
        rewriteNextMessage =
            reinterpret_cast<void (*)(const char*)>(script.resolve("ScriptRewriteNextMessage"));
        calls = reinterpret_cast<const char* (*)()>(script.resolve("ScriptCalls"));
        QVERIFY(scriptReset && setChat && pushStatus && rewriteNextMessage && calls);

        // Named like a shared library but holding chat text, so loading it must fail; the refusal
        // test expects the error to mention this name.
        notALibrary = dir.filePath(QStringLiteral("libnotabridge.so"));
        QFile file(notALibrary);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Sam: YOUR HOST IS Sam\r\n");
    }

    // Clears the calls, chat, statuses and any pending rewrite, so each test's log starts empty.
    void init() { scriptReset(); }

    void aLoadedLibraryReceivesEveryRoutineAndCallsBack() {
        LoadedBridge loaded = loadBridgeFrom(besideTests("scriptedbridge"));
        QVERIFY2(loaded.bridge, qPrintable(loaded.error));
        QVERIFY(loaded.error.isEmpty());

        ChatState chat;
        FakeClock clock;
        FakeUi ui;
        ChatLink link(chat, loaded.bridge.get(), ui, clock);
        link.open();
        // Byte \xE9 must arrive as U+00E9, which shows the delivered chat is widened as
        // single-byte code page text, not read as UTF-8.
        setChat("Sam: YOUR HOST IS Sam\r\n\xE9t\xE9\r\n");
        link.getAllText();
        QCOMPARE(chat.chatText.text(),
                 QStringLiteral("Sam: YOUR HOST IS Sam\r\n\u00E9t\u00E9\r\n"));
        // Each DapiCommunicate pops one status. "  6.0" reads as 6 (busy), so the link sends
        // again, and "0" stops it. That is why the log holds two identical sends and the stored
        // status ends as "0".
        pushStatus("  6.0");
        pushStatus("0");
        link.sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***"));
        QCOMPARE(chat.linkStatus, QStringLiteral("0"));
        // Closing produces DapiUnregister and then KillDDE, the last two logged calls.
        link.close();

        QCOMPARE(callsSoFar(), (QStringList{
                                   "InitDDE|Kobi Lask Bingo Card",
                                   "DapiRegister|Kobi Lask Bingo Card",
                                   "DapiGetAllText|Kobi Lask Bingo Card",
                                   "DapiCommunicate|Kobi Lask Bingo Card|2|Sam|*** BINGO ***",
                                   "DapiCommunicate|Kobi Lask Bingo Card|2|Sam|*** BINGO ***",
                                   "DapiUnregister|Kobi Lask Bingo Card",
                                   "KillDDE",
                               }));
        // No message reaches the player, because the send ended on a status other than busy.
        QVERIFY(ui.messages.empty());
    }

    void aRepeatSendsWhatTheLibraryLeftInTheBuffers() {
        LoadedBridge loaded = loadBridgeFrom(besideTests("scriptedbridge"));
        QVERIFY(loaded.bridge);
        ChatState chat;
        FakeClock clock;
        FakeUi ui;
        ChatLink link(chat, loaded.bridge.get(), ui, clock);
        link.open();
        // The rewrite overwrites the message buffer during the first send, and "6" then makes the
        // link repeat. The repeat logs the lower-case text, so the retry passes the same buffer
        // the library changed. Both texts are 13 bytes, so the whole message is replaced.
        rewriteNextMessage("*** bingo ***");
        pushStatus("6");
        pushStatus("0");
        link.sendToHost(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***"));
        const QStringList sent = callsSoFar().filter(QStringLiteral("DapiCommunicate"));
        QCOMPARE(sent, (QStringList{
                           "DapiCommunicate|Kobi Lask Bingo Card|2|Sam|*** BINGO ***",
                           "DapiCommunicate|Kobi Lask Bingo Card|2|Sam|*** bingo ***",
                       }));
    }

    // Three ways to fail: a library lacking KillDDE, a path with no file, and a file that is not a
    // library. Each error must name the missing routine or the file.
    void aLibraryThatCannotBeUsedIsRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("errorMentions");
        QTest::newRow("lacks KillDDE") << besideTests("incompletebridge") << "KillDDE";
        QTest::newRow("no such file") << besideTests("nosuchbridge") << "nosuchbridge";
        QTest::newRow("not a library") << notALibrary << "libnotabridge";
    }

    void aLibraryThatCannotBeUsedIsRefused() {
        QFETCH(QString, path);
        QFETCH(QString, errorMentions);
        const LoadedBridge loaded = loadBridgeFrom(path);
        // A refused load yields no bridge, and its error text is the only report.
        QVERIFY(!loaded.bridge);
        QVERIFY2(loaded.error.contains(errorMentions), qPrintable(loaded.error));
    }
};

QTEST_GUILESS_MAIN(BridgeLoaderTest)
#include "test_bridge_loader.moc"
