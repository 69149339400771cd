// SPDX-License-Identifier: GPL-3.0-or-later
// The card's real window (offscreen) playing game after game against bingohost over a real
// ngircd on the loopback: each game the host opens is played with cards the host has.
#include "play/registration.h"
#include "support/bingohost_players.h"
#include "support/irc_window.h"
#include "support/ngircd_server.h"
#include "support/test_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QTest>

class BingoHostNextGamesTest : public QObject {
    Q_OBJECT

private slots:
    // Regression: after game 1 the ticked cards read "# 1 Reg'd 1" again though the host had
    // none of them, and the card's claim in game 2 was answered "you have no card registered".
    // Game 2 is registered by the button of the new game's notice, game 3 by the option.
    void theNextGamesArePlayedWithRegisteredCards() {
        // Three games of about 27 calls a second apart, 7 s for cards before each and the
        // host's 10 s between them.
        const QDeadlineTimer deadline(240000);
        NgircdServer server;
        QVERIFY2(server.start(), qPrintable(server.error()));
        IrcWindow card(server.port());
        TestWindow& w = card.window;
        QVERIFY(card.waitUntilJoined(15000));

        HostProcess host;
        QVERIFY(host.start(QStringList{
            QStringLiteral("--chat=irc://127.0.0.1:%1/bingo").arg(server.port()),
            QStringLiteral("--wait=7"), QStringLiteral("--pace=1"), QStringLiteral("--games=3")}));
        const auto chat = [&card] { return card.chat.transcript().text(); };
        QVERIFY2(QTest::qWaitFor([&] { return chat().contains("STARTING NEW GAME"); }, 15000),
                 qPrintable(host.log()));
        registerForOneLine(w, Board::kCards);

        // The captions the ticked cards show when each new game's notice comes.
        QStringList captionsAtNotice;
        runAutoMarkUntil(
            w, [&] { return chat().contains("wins game 3") || deadline.hasExpired(); },
            [&] {
                QTest::qWait(5);
                if (captionsAtNotice.size() < w.notices.size()) {
                    captionsAtNotice << w.checkBoxWidget(1)->text();
                }
                if (w.noticeAction.run) {
                    // Game 2 by the notice's button; from then on by the option.
                    w.noticeAction.run();
                    w.noticeAction = {};
                    w.menuAction(QStringLiteral("registerAgainAtEachNewGame"))->trigger();
                }
            });

        const QByteArray text = chat();
        QVERIFY2(text.contains("wins game 3"), text.right(3000).constData());
        for (int game = 1; game <= 3; ++game) {
            QVERIFY2(
                text.contains(QStringLiteral("Registered for game %1: Bea 8.").arg(game).toUtf8()),
                text.right(3000).constData());
            QVERIFY(text.contains(
                QStringLiteral("BINGO is good! Bea wins game %1 with card ").arg(game).toUtf8()));
        }
        QVERIFY(!text.contains("no card registered"));
        QCOMPARE(w.notices, (QStringList{Registration::kNewGameNotice,
                                         Registration::kNewGameRegisteredAgainNotice}));
        QCOMPARE(captionsAtNotice,
                 (QStringList{QStringLiteral("Select Card 1"), QStringLiteral("Select Card 1")}));
        QVERIFY(w.checkBoxWidget(1)->text().startsWith(QStringLiteral("# 1 Reg'd ")));
        QVERIFY(w.messages.isEmpty());
        QCOMPARE(host.stop(), 0);
    }
};

QTEST_MAIN(BingoHostNextGamesTest)
#include "test_bingohost_next_games.moc"
