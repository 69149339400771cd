// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/board.h"
#include "board/colour_shows.h"
#include "core/colour.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct MenuItem {
    QString caption;
    bool checked = false;
};

// The window's height, in twips and frame included, for showing 2, 4, 6 and 8 cards.
inline constexpr std::array<int, 4> kWindowHeights{4000, 5700, 7370, 9100};
// How many cards a window of this height shows whole: 2, 4, 6 or 8, and never fewer than 2.
int cardsShownAt(int heightTwips);

// The sizes the window can be drawn at, in percent; the stored place and height stay in twips at
// 100 %, whatever the size.
inline constexpr std::array<int, 4> kZoomPercents{100, 125, 150, 200};
bool isZoomPercent(int percent);

// The paces and loudness the calls can be spoken at, in percent: the rate from the engine's
// slowest (-100) to its fastest (100), the volume of the engine's full volume.
inline constexpr std::array<int, 3> kSpeechRates{-40, 0, 40};
inline constexpr std::array<int, 4> kSpeechVolumes{25, 50, 75, 100};

// Where the window stands, in twips. No position means the system's default placement.
struct WindowGeometry {
    std::optional<int> top;
    std::optional<int> left;
    int width = 2600;
    int height = 9100;
    QString caption = QStringLiteral("Kobi Lask Bingo");
};

// A line in which the host answered this player, and when the program first saw it.
struct HostAnswer {
    QString line;
    double seenAt = 0; // time of day, in seconds
};

// The whole state of the program, named after the controls that show it. The window draws it
// and forwards the player's actions to the core, which changes it.
class Model {
public:
    Model();

    Board board;
    WindowGeometry window;

    // The control column.
    QString hostName;
    QString bingoGame = QStringLiteral(" None");
    QStringList bingoGameList; // as shown: kept sorted
    QString jackpotGame = QStringLiteral("None");
    QStringList jackpotGameList;
    QString calledCountCaption = QStringLiteral("Called: 0 Left: 75");
    QString autoMarkCaption = QStringLiteral("Start Auto Mark");
    QString bingoButtonCaption = QStringLiteral("BINGO!!");
    QString jackpotButtonCaption = QStringLiteral("JACKPOT!!");

    // Menu items whose caption or check mark changes at run time.
    MenuItem bingoAutoCall{QStringLiteral("Bingo Auto Call OFF")};
    MenuItem jackpotAutoCall{QStringLiteral("Jackpot Auto Call OFF")};
    MenuItem showCalledNumbers{QStringLiteral("Show Called Numbers")};
    MenuItem checkBeforeHandClaim{QStringLiteral("Check Before a Hand Claim")};
    MenuItem sounds{QStringLiteral("Sounds"), true};
    MenuItem speakCalls{QStringLiteral("Speak the Calls")};
    MenuItem& intervalItem(int i) { return intervalItems_.at(static_cast<std::size_t>(i - 1)); }
    const MenuItem& intervalItem(int i) const {
        return intervalItems_.at(static_cast<std::size_t>(i - 1));
    }

    // State that no control shows directly.
    QString markerColourText = colourText(kDefaultMarkerColour);
    QString lineColourText = colourText(kDefaultLineColour);
    int markInterval = 10; // tenths of a second
    Colour selectedHeaderColour = kGrey;
    QString settingsFolder;
    int dragFromCard = 0; // the card whose B header started the drag under way
    int dragToCard = 0;
    ColourShows colourShows; // the flash and previews under way
    // The numbers called in this game, in the order the host called them.
    QList<int> callOrder;
    // The player's own name in the chat; empty where the chat does not tell it.
    QString playerNick;
    HostAnswer hostAnswer;
    // Claims sent to the host since start: the draw check tells the games they were made in.
    int claimsSent = 0;
    // How the host's last sealed draw checked out; empty before the host sealed or revealed one.
    QString drawCheck;
    // How large the window is drawn, one of kZoomPercents.
    int zoomPercent = 100;
    // How the calls are spoken: a voice of the engine (empty: its default), one of
    // kSpeechRates and one of kSpeechVolumes.
    QString speechVoice;
    int speechRate = 0;
    int speechVolume = 100;

    bool& called(int n) { return called_.at(static_cast<std::size_t>(n)); } // 0..75
    bool called(int n) const { return called_.at(static_cast<std::size_t>(n)); }
    std::array<bool, 76>& calledFlags() { return called_; }
    int& completeColumns(int card) { return columnLines_.at(static_cast<std::size_t>(card - 1)); }
    int& completeRows(int card) { return rowLines_.at(static_cast<std::size_t>(card - 1)); }
    int& completeDiagonals(int card) {
        return diagonalLines_.at(static_cast<std::size_t>(card - 1));
    }

    // Tables filled at start-up.
    Colour paletteColour(int header) const {
        return palette_.at(static_cast<std::size_t>(header - 1));
    }
    Colour& paletteColour(int header) { return palette_.at(static_cast<std::size_t>(header - 1)); }
    const QString& callText(int n) const { return callText_.at(static_cast<std::size_t>(n - 1)); }
    QString& callText(int n) { return callText_.at(static_cast<std::size_t>(n - 1)); }

    Colour markerColour() const { return colourFromText(markerColourText, kDefaultMarkerColour); }
    Colour lineColour() const { return colourFromText(lineColourText, kDefaultLineColour); }
    // The marks, calls, line counts, registrations and claims of a game gone: the flash and
    // previews under way ended, every cell unmarked but the free spots, "Select Card n" on every
    // check box, no number called, both call buttons armed. The cards' numbers, their ticks, the
    // host and the choices stay.
    void clearGame();

    bool autoMarkRunning() const { return autoMarkCaption != QLatin1String("Start Auto Mark"); }

private:
    std::array<MenuItem, 20> intervalItems_;
    std::array<bool, 76> called_{};
    std::array<int, Board::kCards> columnLines_{};
    std::array<int, Board::kCards> rowLines_{};
    std::array<int, Board::kCards> diagonalLines_{};
    std::array<Colour, Board::kHeaders> palette_{};
    std::array<QString, 75> callText_;
};
