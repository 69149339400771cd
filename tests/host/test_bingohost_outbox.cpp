// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingohost/host_outbox.h"

#include <QTest>

namespace {

using Message = HostOutbox::Message;

// Everything the outbox hands out, in order, as "target: text" ("#" for the channel).
QStringList drain(HostOutbox& outbox) {
    QStringList sent;
    for (int i = 0; i < 10000; ++i) {
        const std::optional<Message> message = outbox.takeNext();
        if (!message) {
            return sent;
        }
        sent << (message->target.isEmpty() ? QStringLiteral("#") : message->target) +
                    QStringLiteral(": ") + message->text;
    }
    return sent;
}

QString thanks(const QString& player, int card, int game) {
    return QStringLiteral("Thank you %1, card %2 is registered for game %3.")
        .arg(player)
        .arg(card)
        .arg(game);
}

// An answer of about a third of what fits one message.
QString longAnswer(int number) {
    return QStringLiteral("answer %1 ").arg(number) + QString(100, u'x');
}

} // namespace

class BingoHostOutboxTest : public QObject {
    Q_OBJECT

private slots:
    void theGamesLinesLeaveFirstInOrderOneToAMessage() {
        HostOutbox outbox;
        outbox.addPrivateAnswer(QStringLiteral("Ann"), QStringLiteral("Sorry Ann, no."));
        outbox.addChannelAnswer(QStringLiteral("Wins so far - Ann 1."));
        outbox.addGameLine(QStringLiteral("B - 7"));
        outbox.addGameLine(QStringLiteral("I - 20"));
        QVERIFY(outbox.hasGameLines());
        QCOMPARE(drain(outbox), QStringList({"#: B - 7", "#: I - 20", "#: Wins so far - Ann 1.",
                                             "Ann: Sorry Ann, no."}));
        QVERIFY(outbox.isEmpty());
        QVERIFY(!outbox.hasGameLines());
    }

    void aPlayersCardThanksBecomeOneLine_data() {
        QTest::addColumn<QList<int>>("cards");
        QTest::addColumn<bool>("gameUnderWay");
        QTest::addColumn<QString>("said");
        QTest::newRow("one card: the engine's own words")
            << QList<int>{3} << false << thanks(QStringLiteral("Ann"), 3, 2);
        QTest::newRow("two") << QList<int>{1, 2} << false
                             << QStringLiteral("Thank you Ann, cards 1 and 2 are registered for "
                                               "game 2.");
        QTest::newRow("eight in a row")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << false
            << QStringLiteral("Thank you Ann, cards 1 to 8 are registered for game 2.");
        QTest::newRow("with a gap") << QList<int>{1, 3, 5} << false
                                    << QStringLiteral("Thank you Ann, cards 1, 3 and 5 are "
                                                      "registered for game 2.");
        QTest::newRow("during the calls of the game before")
            << QList<int>{4, 5, 6} << true
            << QStringLiteral("Thank you Ann, cards 4 to 6 are registered for game 2. Game 1 is "
                              "already under way.");
    }

    void aPlayersCardThanksBecomeOneLine() {
        QFETCH(QList<int>, cards);
        QFETCH(bool, gameUnderWay);
        QFETCH(QString, said);
        HostOutbox outbox;
        for (const int card : cards) {
            QVERIFY(outbox.addCardRegistered(QStringLiteral("Ann"), {card, 2, gameUnderWay},
                                             thanks(QStringLiteral("Ann"), card, 2)));
        }
        QCOMPARE(drain(outbox), QStringList{QStringLiteral("Ann: ") + said});
    }

    void aPlayersAnswersShareMessagesInOrderAndPlayersTakeTurns() {
        HostOutbox outbox;
        const QString ann = QStringLiteral("Ann");
        outbox.addCardRegistered(ann, {1, 1, false}, thanks(ann, 1, 1));
        outbox.addPrivateAnswer(ann, QStringLiteral("Sorry Ann, I cannot read that card."));
        outbox.addCardRegistered(ann, {2, 1, false}, thanks(ann, 2, 1));
        // A card for the next game is thanked for apart from those of this game.
        outbox.addCardRegistered(ann, {1, 2, true}, thanks(ann, 1, 2));
        outbox.addPrivateAnswer(QStringLiteral("Bob"), QStringLiteral("Hello Bob."));
        QCOMPARE(drain(outbox),
                 QStringList({"Ann: Thank you Ann, cards 1 and 2 are registered for game 1. "
                              "Sorry Ann, I cannot read that card. " +
                                  thanks(ann, 1, 2),
                              "Bob: Hello Bob."}));

        // More than one message's worth: Ann's first message, Bob's turn, then the rest of Ann's.
        for (int i = 1; i <= 4; ++i) {
            outbox.addPrivateAnswer(ann, longAnswer(i));
        }
        outbox.addPrivateAnswer(QStringLiteral("Bob"), QStringLiteral("Hello again."));
        const QStringList sent = drain(outbox);
        QCOMPARE(sent.size(), 3);
        QCOMPARE(sent[0], "Ann: " + longAnswer(1) + u' ' + longAnswer(2) + u' ' + longAnswer(3));
        QCOMPARE(sent[1], QStringLiteral("Bob: Hello again."));
        QCOMPARE(sent[2], "Ann: " + longAnswer(4));
        for (const QString& message : sent) {
            QVERIFY(message.toUtf8().size() <= 5 + HostOutbox::kMaxTextBytes);
        }
    }

    void answersInTheChannelShareMessagesAndAreNotRepeated() {
        HostOutbox outbox;
        outbox.addChannelAnswer(QStringLiteral("Wins so far - Ann 1."));
        outbox.addChannelAnswer(QStringLiteral("Sorry Bob, that BINGO is not good."));
        outbox.addChannelAnswer(QStringLiteral("Wins so far - Ann 1."));
        for (int i = 1; i <= 3; ++i) {
            outbox.addChannelAnswer(longAnswer(i));
        }
        QCOMPARE(drain(outbox),
                 QStringList({"#: Wins so far - Ann 1. Sorry Bob, that BINGO is not good. " +
                                  longAnswer(1) + u' ' + longAnswer(2),
                              "#: " + longAnswer(3)}));
    }

    void tooManyAnswersAreDroppedButNeverTheGamesLines() {
        HostOutbox outbox;
        for (int i = 0; i < HostOutbox::kMaxPlayersWaiting; ++i) {
            QVERIFY(outbox.addPrivateAnswer(QStringLiteral("p%1").arg(i), QStringLiteral("hi")));
        }
        QVERIFY(!outbox.addPrivateAnswer(QStringLiteral("late"), QStringLiteral("hi")));
        QVERIFY(!outbox.addCardRegistered(QStringLiteral("late"), {1, 1, false},
                                          thanks(QStringLiteral("late"), 1, 1)));
        for (int i = 1; i < HostOutbox::kMaxAnswersPerPlayer; ++i) {
            QVERIFY(outbox.addPrivateAnswer(QStringLiteral("p0"), QStringLiteral("more")));
        }
        QVERIFY(!outbox.addPrivateAnswer(QStringLiteral("p0"), QStringLiteral("too much")));
        for (int i = 0; i < HostOutbox::kMaxChannelAnswers; ++i) {
            QVERIFY(outbox.addChannelAnswer(QStringLiteral("verdict %1").arg(i)));
        }
        QVERIFY(!outbox.addChannelAnswer(QStringLiteral("one verdict too many")));
        for (int i = 1; i <= 75; ++i) {
            outbox.addGameLine(QStringLiteral("call %1").arg(i));
        }
        QCOMPARE(outbox.droppedCount(), 4);

        const QStringList sent = drain(outbox);
        QCOMPARE(sent.first(), QStringLiteral("#: call 1"));
        QCOMPARE(sent.at(74), QStringLiteral("#: call 75"));
        QVERIFY(!sent.join(u'\n').contains(QStringLiteral("too m")));
        QVERIFY(!sent.join(u'\n').contains(QStringLiteral("late")));

        // A stop forgets the answers but still says the goodbye.
        for (int i = 0; i < 3; ++i) {
            outbox.addPrivateAnswer(QStringLiteral("Ann"), longAnswer(i));
        }
        outbox.addChannelAnswer(QStringLiteral("Wins so far - Ann 1."));
        outbox.addGameLine(QStringLiteral("goodbye"));
        outbox.dropAnswers();
        QCOMPARE(drain(outbox), QStringList{QStringLiteral("#: goodbye")});
    }

    void answersWaitingForANickGoWithItsNewNick() {
        HostOutbox outbox;
        outbox.addCardRegistered(QStringLiteral("Ann"), {1, 1, false},
                                 thanks(QStringLiteral("Ann"), 1, 1));
        // Whoever held "Bea" before left it; what waited for them is not for Ann.
        outbox.addPrivateAnswer(QStringLiteral("Bea"), QStringLiteral("for the old Bea"));
        outbox.addPrivateAnswer(QStringLiteral("Cy"), QStringLiteral("for Cy"));
        outbox.renamePlayer(QStringLiteral("Ann"), QStringLiteral("Bea"));
        outbox.addCardRegistered(QStringLiteral("Bea"), {2, 1, false},
                                 thanks(QStringLiteral("Bea"), 2, 1));
        QCOMPARE(drain(outbox),
                 QStringList({"Bea: Thank you Bea, cards 1 and 2 are registered for game 1.",
                              "Cy: for Cy"}));
    }
};

QTEST_GUILESS_MAIN(BingoHostOutboxTest)
#include "test_bingohost_outbox.moc"
