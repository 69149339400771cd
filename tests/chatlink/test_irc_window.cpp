// SPDX-License-Identifier: GPL-3.0-or-later
// The real window on a real IRC server (ngircd, started here on a loopback port): a whole game
// with a host played by a second client, the connection's state, the outage notice and the
// menu item that chooses the connection.
#include "irc/irc_chat.h"
#include "support/irc_window.h"
#include "support/ngircd_server.h"
#include "support/raw_irc_client.h"
#include "support/test_window.h"
#include "window/chat_connection_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// The numbers of one row of a card, from its registration: "Bingo " and two digits per cell,
// column by column.
QList<int> rowOf(const QByteArray& registration, int row) {
    QList<int> numbers;
    const QByteArray digits = registration.mid(6);
    for (int column = 0; column < 5; ++column) {
        numbers << digits.mid(2 * (5 * column + row), 2).toInt();
    }
    return numbers;
}

QByteArray callFor(int number) {
    return QByteArray(1, "BINGO"[(number - 1) / 15]) + " - " + QByteArray::number(number);
}

// Opens the Chat Connection dialog from its menu item, lets fill() make the choice and accepts it;
// false when no dialog came up. The dialog is modal: it is filled in from the event loop it runs.
bool chooseInDialog(TestWindow& w, const std::function<void(ChatConnectionDialog&)>& fill) {
    bool filled = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ChatConnectionDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        fill(*dialog);
        filled = true;
        dialog->accept();
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* stuck = QApplication::activeModalWidget()) {
            stuck->close(); // never hang: a dialog nobody filled in is closed
        }
    });
    w.menuAction(QStringLiteral("chatConnection"))->trigger();
    return filled;
}

qsizetype claimsFrom(const RawIrcClient& host, const QByteArray& nick) {
    qsizetype claims = 0;
    for (const IrcMessage& m : host.received()) {
        claims += m.command == "PRIVMSG" && m.nick() == nick && m.parameter(1) == "*** BINGO ***";
    }
    return claims;
}

// A server of the test's own, for what no real server does: it welcomes the card into #bingo
// and then sends what the test writes.
struct ScriptedServer {
    ScriptedServer() { server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return server.serverPort(); }
    // The connection to the card, once it is in #bingo; null when it did not get there.
    QTcpSocket* welcome(IrcWindow& card) {
        if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000)) {
            return nullptr;
        }
        QTcpSocket* peer = server.nextPendingConnection();
        peer->write(":irc.test 001 Bea :Welcome\r\n:Bea!u@h JOIN #bingo\r\n");
        return card.waitUntilJoined() ? peer : nullptr;
    }
    QTcpServer server;
};

} // namespace

class IrcWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        server = std::make_unique<NgircdServer>();
        QVERIFY2(server->start(), qPrintable(server->error()));
    }

    void cleanup() { server.reset(); }

    void aWholeGameInAChannelEndsInOneBingo() {
        RawIrcClient host;
        QVERIFY(host.joinAs(server->port(), "Sam", "#bingo"));
        IrcWindow card(server->port());
        TestWindow& w = card.window;
        QVERIFY(card.waitUntilJoined());

        host.say("#bingo", "Hello everyone, YOUR HOST IS Sam");
        host.say("#bingo", "STARTING NEW GAME - register your cards now");
        QVERIFY(QTest::qWaitFor(
            [&] { return card.chat.transcript().text().contains("STARTING NEW GAME"); }, 10000));

        registerForOneLine(w, 1);
        QCOMPARE(w.hostBox()->text(), QStringLiteral("Sam"));
        QCOMPARE(w.checkBoxWidget(1)->text(), QStringLiteral("# 1 Reg'd"));
        const std::optional<QByteArray> registration = host.waitForPrivateMessageFrom("Bea");
        QVERIFY(registration && registration->startsWith("Bingo ") && registration->size() == 56);

        for (const int number : rowOf(*registration, 0)) {
            host.say("#bingo", callFor(number));
        }

        // The pauses of auto mark pass on the fake clock; real time passes here, for the server.
        const QDeadlineTimer deadline(30000);
        runAutoMarkUntil(
            w,
            [&] {
                return w.game().state().claim(ClaimKind::Bingo) == ClaimState::Claimed ||
                       deadline.hasExpired();
            },
            [] { QTest::qWait(5); });

        QCOMPARE(w.bingoButton()->text(), QStringLiteral("Clear Auto Bingo Call"));
        QVERIFY(host.waitFor([](const IrcMessage& message) {
            return message.command == "PRIVMSG" && message.parameter(1) == "*** BINGO ***";
        }));
        // Once: a second claim would show up within the time of a few more sends.
        QTest::qWait(2 * IrcConnection::kSendIntervalMs);
        QCOMPARE(claimsFrom(host, "Bea"), 1);
        QVERIFY(card.chat.transcript().text().contains("Bea (private to Sam): *** BINGO ***\r\n"));
        QVERIFY(w.messages.isEmpty());
    }

    void theMenuBarShowsTheConnectionAndAnOutageIsToldOnce() {
        IrcWindow card(server->port());
        TestWindow& w = card.window;
        QVERIFY(card.waitUntilJoined());
        QVERIFY(w.chatStateLabel()->isVisible());
        QTRY_COMPARE(w.chatStateLabel()->accessibleName(), QStringLiteral("Bea in #bingo"));
        QVERIFY(w.chatStateLabel()->toolTip().contains(QStringLiteral("127.0.0.1")));
        // The state stands whole between the menus and the window's edge; a name too long for
        // the room is cut short with an ellipsis, not by the edge.
        QTest::qWait(0);
        int menusEnd = 0;
        for (QAction* menu : w.menuBar()->actions()) {
            menusEnd = std::max(menusEnd, w.menuBar()->actionGeometry(menu).right());
        }
        QVERIFY(w.chatStateLabel()->geometry().left() > menusEnd);
        QVERIFY2(w.chatStateLabel()->geometry().right() < w.menuBar()->width() &&
                     w.chatStateLabel()->sizeHint().width() <= w.chatStateLabel()->width(),
                 qPrintable(QStringLiteral("label %1 wide of %2 needed, right end %3 of %4")
                                .arg(w.chatStateLabel()->width())
                                .arg(w.chatStateLabel()->sizeHint().width())
                                .arg(w.chatStateLabel()->geometry().right())
                                .arg(w.menuBar()->width())));

        server->stop();
        // Long enough for two tries to fail after the drop.
        QTest::qWait(3500);
        QCOMPARE(w.problemBoxes().size(), 1);
        QVERIFY(w.problemBoxes().first()->text().contains(QStringLiteral("127.0.0.1")));
        QVERIFY(w.problemBoxes().first()->text().contains(QStringLiteral("keeps trying")));
        QVERIFY(w.chatStateLabel()->accessibleName() == QStringLiteral("Not connected"));
        QTest::mouseClick(w.problemBoxes().first()->button(QMessageBox::Ok), Qt::LeftButton);

        QVERIFY2(server->start(), qPrintable(server->error()));
        QVERIFY(card.waitUntilJoined(15000));
        QTRY_COMPARE(w.chatStateLabel()->accessibleName(), QStringLiteral("Bea in #bingo"));
        QTest::qWait(100);
        QVERIFY(w.problemBoxes().isEmpty());
        QVERIFY(w.messages.isEmpty());
    }

    // An operator who kicks the card from a channel that a server puts it back in at once raised
    // the problem at every kick, each box opened inside the one before: 20,000 cycles overflowed
    // the stack. One box stands at a time; later problems change its text; once it is closed, the
    // same problem within a minute opens none. (A server of the test's own kicks as fast as the
    // card reads.)
    void aStormOfKicksOpensOneProblemBoxAtATime() {
        ScriptedServer hostile;
        IrcWindow card(hostile.port());
        TestWindow& w = card.window;
        QTcpSocket* peer = hostile.welcome(card);
        QVERIFY(peer);

        int bursts = 0;
        const auto kicks = [&](int cycles, const QByteArray& by) {
            QByteArray lines;
            for (int i = 0; i < cycles; ++i) {
                lines += ":" + by + "!u@h KICK #bingo Bea :out\r\n:Bea!u@h JOIN #bingo\r\n";
            }
            const QByteArray last = "burst " + QByteArray::number(++bursts);
            peer->write(lines + ":Sam!u@h PRIVMSG #bingo :" + last + "\r\n");
            const bool read = QTest::qWaitFor(
                [&] { return card.chat.transcript().text().contains("Sam:  " + last + " "); },
                20000);
            QTest::qWait(100); // the problems are told from the event loop
            return read;
        };

        QVERIFY(kicks(2000, "Op"));
        QVERIFY2(w.messages.isEmpty(), qPrintable(QString::number(w.messages.size())));
        QCOMPARE(w.problemBoxes().size(), 1);
        QCOMPARE(QApplication::activeModalWidget(), w.problemBoxes().first());
        QVERIFY(w.problemBoxes().first()->text().startsWith(
            QStringLiteral("Op removed us from #bingo.")));
        QVERIFY(w.problemBoxes().first()->text().contains(QStringLiteral("keeps trying")));

        QVERIFY(kicks(1, "Ann"));
        QCOMPARE(w.problemBoxes().size(), 1);
        QVERIFY(w.problemBoxes().first()->text().startsWith(
            QStringLiteral("Ann removed us from #bingo.")));

        QTest::mouseClick(w.problemBoxes().first()->button(QMessageBox::Ok), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return w.problemBoxes().isEmpty(); }, 5000));
        QVERIFY(kicks(50, "Ann"));
        QVERIFY(w.problemBoxes().isEmpty());
        // The game's timers run again once the box is closed.
        QVERIFY(!w.boxOpen());

        w.passTime(61 * 1000);
        QVERIFY(kicks(1, "Ann"));
        QCOMPARE(w.problemBoxes().size(), 1);
        QVERIFY(w.messages.isEmpty());
    }

    // With the nick taken the server knows the card by another; the host's answers go to that.
    void theCardGoesByTheNickTheServerGaveIt() {
        RawIrcClient other;
        QVERIFY(other.joinAs(server->port(), "Bea", "#bingo"));
        IrcWindow card(server->port());
        TestWindow& w = card.window;
        QCOMPARE(w.game().chat().playerNick, QStringLiteral("Bea"));
        QVERIFY(QTest::qWaitFor([&] { return card.chat.connection().isJoined(); }, 10000));
        QCOMPARE(w.game().chat().playerNick, QStringLiteral("Bea_"));
        QTRY_COMPARE(w.chatStateLabel()->accessibleName(), QStringLiteral("Bea_ in #bingo"));
    }

    // 10,000 renames of the card by its server froze the window for 2.7 s: every one laid the
    // menu bar out again to show the nick. The corner now shows the last nick once per read, so
    // what a rename costs does not grow with their number. (No real server renames a client
    // without end; a server of the test's own does.)
    void renamesWithoutEndRedrawTheCornerOncePerRead() {
        ScriptedServer renamer;
        IrcWindow card(renamer.port());
        TestWindow& w = card.window;
        QTcpSocket* peer = renamer.welcome(card);
        QVERIFY(peer);
        QVERIFY(QTest::qWaitFor(
            [&] { return w.chatStateLabel()->accessibleName() == QStringLiteral("Bea in #bingo"); },
            5000));

        struct CornerDraws : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* event) override {
                count += event->type() == QEvent::ToolTipChange;
                return false;
            }
        } draws;
        w.chatStateLabel()->installEventFilter(&draws);
        constexpr int kRenames = 10000;
        QByteArray renames;
        for (int i = 0; i < kRenames; ++i) {
            renames += ":Bea" + (i ? QByteArray::number(i) : QByteArray()) + "!u@h NICK :Bea" +
                       QByteArray::number(i + 1) + "\r\n";
        }
        peer->write(renames);
        const QString last = QStringLiteral("Bea%1").arg(kRenames);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return w.chatStateLabel()->accessibleName() == last + QStringLiteral(" in #bingo");
            },
            60000));
        QCOMPARE(w.game().chat().playerNick, last);
        qInfo("the corner was drawn %d times for %d renames", draws.count, kRenames);
        QVERIFY(draws.count < kRenames / 20);
    }

    void withoutIrcTheWindowShowsNoConnection() {
        WindowFixture f;
        QVERIFY(f.window.chatStateLabel()->isHidden());
    }

    void chatConnectionFollowsTheDesignedOptionsAndRemembersTheChoice() {
        WindowFixture f;
        TestWindow& w = f.window;
        QMenu* options = w.menuBar()->findChild<QMenu*>(QStringLiteral("optionsMenu"));
        QVERIFY(options);
        // After the designed items, before the optional views that came later.
        const QList<QAction*> items = options->actions();
        const qsizetype newGame = items.indexOf(w.menuAction(QStringLiteral("newGame")));
        QVERIFY(newGame >= 0 && newGame + 1 < items.size());
        QAction* item = items.at(newGame + 1);
        QCOMPARE(item->text(), QStringLiteral("Chat Connection..."));

        QCOMPARE(item, w.menuAction(QStringLiteral("chatConnection")));
        QVERIFY(chooseInDialog(w, [&](ChatConnectionDialog& dialog) {
            dialog.ircButton->click();
            dialog.serverEdit->setText(QStringLiteral("127.0.0.1"));
            dialog.portBox->setValue(server->port());
            dialog.nickEdit->setText(QStringLiteral("Bea"));
            dialog.channelEdit->setText(QStringLiteral("bingo"));
            dialog.accountEdit->setText(QStringLiteral(" bea "));
        }));
        ChatChoice expected = ircChoiceFor(server->port());
        expected.saslAccount = QStringLiteral("bea");
        QCOMPARE(readChatChoice(f.parts.settingsDir.path()), expected);
        // This window has no way to change its chat while it runs.
        QCOMPARE(w.messages,
                 QStringList{QStringLiteral("The new chat connection applies at the next start.")});
    }

    // The card goes to a channel chosen in the dialog at once, keeping its cards and game; a
    // bridge library is left as at the program's end; the bridge library itself starts only with
    // the program, which the dialog says for that choice alone.
    void aChannelChosenInTheDialogTakesTheCardThereAtOnce() {
        RawIrcClient sam;
        QVERIFY(sam.joinAs(server->port(), "Sam", "#bingo"));
        QStringList libraryCalls;
        TestWindow::Parts parts;
        FakeBridge library(&libraryCalls);
        SwitchableChat chat(std::make_unique<LibraryChat>(library, parts.clock));
        TestWindow w(parts, &chat);
        w.setChatChanger(
            [&chat](const IrcSettings& settings) { return switchToIrc(chat, settings); });
        w.start();
        QVERIFY(w.chatStateLabel()->isHidden());
        const auto chooseChannel = [&](const QString& channel) {
            return chooseInDialog(w, [&](ChatConnectionDialog& dialog) {
                dialog.ircButton->click();
                QVERIFY(dialog.noteLabel->text().contains(QStringLiteral("at once")));
                dialog.serverEdit->setText(QStringLiteral("127.0.0.1"));
                dialog.portBox->setValue(server->port());
                dialog.nickEdit->setText(QStringLiteral("Bea"));
                dialog.channelEdit->setText(channel);
            });
        };
        const auto shownState = [&] { return w.chatStateLabel()->accessibleName(); };

        QVERIFY(chooseChannel(QStringLiteral("bingo")));
        QVERIFY(libraryCalls.contains(QStringLiteral("DapiUnregister")));
        QVERIFY(libraryCalls.endsWith(QStringLiteral("KillDDE")));
        QVERIFY(QTest::qWaitFor([&] { return shownState() == u"Bea in #bingo"; }, 15000));
        QVERIFY(w.chatStateLabel()->isVisible());
        // A card registered with the host in this channel.
        QTest::keyClicks(w.hostBox(), QStringLiteral("Sam"));
        QTest::mouseClick(w.checkBoxWidget(1), Qt::LeftButton);
        QTest::mouseClick(w.registerButton(), Qt::LeftButton);
        w.finishPauses();
        QCOMPARE(w.checkBoxWidget(1)->text(), QStringLiteral("# 1 Reg'd"));
        QVERIFY(sam.waitForPrivateMessageFrom("Bea"));

        QVERIFY(chooseChannel(QStringLiteral("other")));
        QVERIFY(QTest::qWaitFor([&] { return shownState() == u"Bea in #other"; }, 15000));
        QVERIFY(sam.waitFor(
            [](const IrcMessage& m) { return m.command == "QUIT" && m.nick() == "Bea"; }));
        QCOMPARE(w.checkBoxWidget(1)->text(), QStringLiteral("# 1 Reg'd"));
        QCOMPARE(w.hostBox()->text(), QStringLiteral("Sam"));

        QVERIFY(chooseInDialog(w, [](ChatConnectionDialog& dialog) {
            dialog.libraryButton->click();
            QVERIFY(dialog.noteLabel->text().contains(QStringLiteral("at the next start")));
            dialog.simulatedButton->click();
            QVERIFY(dialog.noteLabel->text().contains(QStringLiteral("at the next start")));
            dialog.ircButton->click();
            QVERIFY(!dialog.noteLabel->text().contains(QStringLiteral("next start")));
            dialog.libraryButton->click();
        }));
        QCOMPARE(readChatChoice(parts.settingsDir.path()).kind, ChatChoice::Kind::BridgeLibrary);
        QTest::qWait(500);
        QCOMPARE(shownState(), QStringLiteral("Bea in #other"));
        QVERIFY(w.messages.isEmpty());
    }

private:
    std::unique_ptr<NgircdServer> server;
};

QTEST_MAIN(IrcWindowTest)
#include "test_irc_window.moc"
