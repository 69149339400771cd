#pragma once

#include <QList>
#include <QString>

class Calls;
class SoundCues;
class Waits;
struct BoardShows;
struct GameState;
struct Settings;

// The one evaluation of the cards after marks or colours changed, with the automatic claims it
// calls for, and the preview of a chosen jackpot pattern.
class CardChecks {
public:
    CardChecks(GameState& game, BoardShows& shows, const Settings& settings, Calls& calls,
               Waits& waits, SoundCues& cues)
        : game_(game), shows_(shows), settings_(settings), calls_(calls), waits_(waits),
          cues_(cues) {}

    // Evaluates the cards; a due jackpot is claimed before a won bingo, at most one of each.
    // newlyCalled are the numbers an auto-mark pass just marked as called.
    void checkCards(const QList<int>& newlyCalled);
    // The player picked an item of the jackpot list.
    void jackpotGameChosen();

private:
    // Shows a pattern in cyan on every card for half a second.
    void preview(const QString& jackpotGame);

    GameState& game_;
    BoardShows& shows_;
    const Settings& settings_;
    Calls& calls_;
    Waits& waits_;
    SoundCues& cues_;
};
