// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app_title.h"
#include "play/menu_commands.h"
#include "support/test_game.h"

#include <QTest>

namespace {
// The selected flag is set before checkBoxClicked is called, so the handler sees the state the
// checkbox click has just produced.
void select(Game& game, int card) {
    game.state().board.card(card).selected = true;
    game.checkBoxClicked(card);
}

// Returns six colours, the card's B header followed by its five headers. Card c owns headers 5c-4
// to 5c, so card 2 gives 6 to 10.
QList<Colour> headerColoursOf(const Board& board, int card) {
    QList<Colour> colours{board.bHeaderColour(card)};
    for (int h = 5 * card - 4; h <= 5 * card; ++h) {
        colours << board.headerColour(h);
    }
    return colours;
}
} // namespace

class MenuCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row maps a menu item to the window height it sets and to how many cards stay shown.
    void showingFewerCardsDeselectsTheHiddenOnes_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("shown");
        QTest::newRow("two cards") << 1 << 4000 << 2;
        QTest::newRow("four cards") << 2 << 5700 << 4;
        QTest::newRow("six cards") << 3 << 7370 << 6;
        QTest::newRow("eight cards") << 4 << 9100 << 8;
    }
    void showingFewerCardsDeselectsTheHiddenOnes() {
        QFETCH(int, item);
        QFETCH(int, height);
        QFETCH(int, shown);
        TestGame t;
        Game& game = t.start();
        for (int c = 1; c <= Board::kCards; ++c) {
            select(game, c);
        }
        // Card 7 is registered so the test can show that hiding a card changes its selection but
        // never its registration.
        t.board().card(7).registration = {true, 0};

        game.showCards(item);

        QCOMPARE(t.settings().window.height, height);
        for (int c = 1; c <= Board::kCards; ++c) {
            // Each shown card keeps its selection with all six headers in selectColour; each
            // hidden card is deselected and all six of its headers turn kGrey.
            QCOMPARE(t.board().isSelected(c), c <= shown);
            QCOMPARE(headerColoursOf(t.board(), c),
                     QList<Colour>(6, c <= shown ? t.board().selectColour : kGrey));
        }
        QCOMPARE(t.board().card(7).registration, (CardRegistration{true, 0}));
        QVERIFY(t.ui.messages.empty());
    }

    void eightCardsAfterTwoRestoresTheHeightOnly() {
        TestGame t;
        Game& game = t.start();
        select(game, 2);
        select(game, 3);
        game.showCards(1);
        QVERIFY(!t.board().isSelected(3));
        select(game, 5); // a hidden card may still be selected by dragging onto it

        // Item 4 restores only the height: card 3, deselected when it was hidden, stays off, and
        // card 5, selected while hidden, stays on.
        game.showCards(4);

        QCOMPARE(t.settings().window.height, 9100);
        for (int c = 1; c <= Board::kCards; ++c) {
            QCOMPARE(t.board().isSelected(c), c == 2 || c == 5);
        }
    }

    void windowTitleTakesTheNameInTheHostBox_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("caption");
        // A blank or space-only name gives the default caption; otherwise the name is trimmed at
        // both ends and "'s Card" is appended.
        QTest::newRow("empty box") << ""
                                   << "Kobi Lask Bingo";
        QTest::newRow("spaces only") << "    "
                                     << "Kobi Lask Bingo";
        QTest::newRow("name") << "Ann"
                              << "Ann's Card";
        QTest::newRow("name with trailing spaces") << "Ann   "
                                                   << "Ann's Card";
        QTest::newRow("spaces around a two-word name") << "  Ann Lee  "
                                                       << "Ann Lee's Card";
    }
    void windowTitleTakesTheNameInTheHostBox() {
        QFETCH(QString, host);
        QFETCH(QString, caption);
        TestGame t;
        Game& game = t.start();
        t.settings().window.caption = QStringLiteral("Old Title");
        t.chat().hostName = host;
        const int focusBefore = t.ui.focusHostBoxCount;

        game.setWindowTitleFromHostBox();

        QCOMPARE(t.settings().window.caption, caption);
        // The host box is looked up afresh; this chat names no host.
        QCOMPARE(t.chat().hostName, QString());
        // Setting the title also gives focus back to the host box.
        QVERIFY(t.ui.focusHostBoxCount > focusBefore);
    }

    void windowTitleGetsTheHostBackFromTheChat() {
        TestGame t;
        Game& game = t.start();
        // The caption is built from the name in the box, while hostName is replaced by the name
        // the chat's host announcement gives.
        t.bridge.chatText = "Ann: hi all\r\nBingo Bob: YOUR HOST IS Bingo Bob tonight\r\n";
        t.chat().hostName = QStringLiteral("Ann");
        game.setWindowTitleFromHostBox();
        QCOMPARE(t.settings().window.caption, QStringLiteral("Ann's Card"));
        QCOMPARE(t.chat().hostName, QStringLiteral("Bingo Bob"));
    }

    // Both ends of the range and the item already checked are each stored unchanged as
    // markInterval.
    void theChosenIntervalIsKept_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("fastest") << 1;
        QTest::newRow("slowest") << 20;
        QTest::newRow("the one already checked") << 10;
    }
    void theChosenIntervalIsKept() {
        QFETCH(int, item);
        TestGame t;
        Game& game = t.start();
        game.chooseMarkInterval(item);
        QCOMPARE(t.settings().markInterval, item);
    }

    void addEditGamesOnlySaysItIsNotThere() {
        TestGame t;
        Game& game = t.start();
        const QString before = t.state().bingoGame;
        // The command shows one message and leaves the game names as they were.
        game.editGames();
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].text, QStringLiteral("This function is not yet implemented"));
        QCOMPARE(t.ui.messages[0].title, kAppTitle);
        QCOMPARE(t.state().bingoGame, before);
    }

    void aboutShowsCreditsAndTheVersionHistory() {
        TestGame t;
        Game& game = t.start();
        game.showAbout();
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(t.ui.messages[0].title, QStringLiteral("About Kobi Lask Bingo Card"));
        const QString text = t.ui.messages[0].text;
        // Lines are separated by bare CRs, with one trailing CR and no LF, so chopped(1) followed
        // by split yields exactly ten lines.
        QVERIFY(text.endsWith(u'\r'));
        QVERIFY(!text.contains(u'\n'));
        const QStringList lines = text.chopped(1).split(u'\r');
        QCOMPARE(lines.size(), 10);
        // Only the first four credit lines are checked, and only for being non-blank; the rest
        // must match word for word.
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(!lines[i].trimmed().isEmpty(), qPrintable(QString::number(i)));
        }
        QCOMPARE(lines.mid(4),
                 (QStringList{
                     " ",
                     "Version History",
                     "1.0 The first rewrite, featuring up to 8 cards, auto mark, line detection, "
                     "Jackpot detection and optional auto call for Jackpot only",
                     "1.1 Added the ability to choose marker and line colours and the ability to "
                     "save and restore cards individually - by special request.",
                     "1.2 Speed up of auto detect called numbers (following complaint!).",
                     "1.3 Added count marked numbers - displayed after Reg'd Status.",
                 }));
    }
};

QTEST_GUILESS_MAIN(MenuCommandsTest)
#include "test_menu_commands.moc"
