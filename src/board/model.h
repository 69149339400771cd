#pragma once

#include "board/board.h"
#include "board/colour_shows.h"
#include "core/colour.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct MenuItem {
    QString caption;
    bool checked = false;
};

// Where the window stands, in twips. No position means the system's default placement.
struct WindowGeometry {
    std::optional<int> top;
    std::optional<int> left;
    int width = 2600;
    int height = 9100;
    QString caption = QStringLiteral("Kobi Lask Bingo");
};

// The whole state of the program, named after the controls that show it. The window draws it
// and forwards the player's actions to the core, which changes it.
class Model {
public:
    Model();

    Board board;
    WindowGeometry window;

    // The control column.
    QString Host;
    QString Bingo_Game = QStringLiteral(" None");
    QStringList bingoGameList; // as shown: kept sorted
    QString Jackpot_Game = QStringLiteral("None");
    QStringList jackpotGameList;
    QString Num_Called = QStringLiteral("Called: 0 Left: 75");
    QString Auto_Mark = QStringLiteral("Start Auto Mark");
    QString Call_Bingo = QStringLiteral("BINGO!!");
    QString Call_Jackpot = QStringLiteral("JACKPOT!!");
    // The hidden list: the transcript lines of the last refresh.
    QStringList TranscriptLines;

    // Menu items whose caption or check mark changes at run time.
    MenuItem BACON{QStringLiteral("Bingo Auto Call OFF")};
    MenuItem JPACON{QStringLiteral("Jackpot Auto Call OFF")};
    MenuItem& AMS(int i) { return ams_.at(static_cast<std::size_t>(i - 1)); }
    const MenuItem& AMS(int i) const { return ams_.at(static_cast<std::size_t>(i - 1)); }

    // Module state.
    QString MarkerColour = colourText(kDefaultMarkerColour);
    QString LineColour = colourText(kDefaultLineColour);
    int MarkInterval = 10; // tenths of a second
    Colour SelectColour = kGrey;
    QString SettingsDir;
    QString ChatText;
    QString LinkStatus;
    int DragFrom = 0;
    ColourShows colourShows; // the flash and previews under way
    int DragTo = 0;

    bool& Called(int n) { return called_.at(static_cast<std::size_t>(n)); } // 0..75
    bool Called(int n) const { return called_.at(static_cast<std::size_t>(n)); }
    std::array<bool, 76>& calledFlags() { return called_; }
    int& ColumnLines(int card) { return columnLines_.at(static_cast<std::size_t>(card - 1)); }
    int& RowLines(int card) { return rowLines_.at(static_cast<std::size_t>(card - 1)); }
    int& DiagonalLines(int card) { return diagonalLines_.at(static_cast<std::size_t>(card - 1)); }

    // Tables filled at start-up.
    Colour Palette(int header) const { return palette_.at(static_cast<std::size_t>(header - 1)); }
    Colour& Palette(int header) { return palette_.at(static_cast<std::size_t>(header - 1)); }
    int WindowHeight(int i) const { return windowHeight_.at(static_cast<std::size_t>(i - 1)); }
    int& WindowHeight(int i) { return windowHeight_.at(static_cast<std::size_t>(i - 1)); }
    const QString& CallText(int n) const { return callText_.at(static_cast<std::size_t>(n - 1)); }
    QString& CallText(int n) { return callText_.at(static_cast<std::size_t>(n - 1)); }

    Colour markerColour() const { return colourFromText(MarkerColour, kDefaultMarkerColour); }
    Colour lineColour() const { return colourFromText(LineColour, kDefaultLineColour); }
    bool autoMarkRunning() const { return Auto_Mark != QLatin1String("Start Auto Mark"); }

private:
    std::array<MenuItem, 20> ams_;
    std::array<bool, 76> called_{};
    std::array<int, Board::kCards> columnLines_{};
    std::array<int, Board::kCards> rowLines_{};
    std::array<int, Board::kCards> diagonalLines_{};
    std::array<Colour, Board::kHeaders> palette_{};
    std::array<int, 4> windowHeight_{};
    std::array<QString, 75> callText_;
};
