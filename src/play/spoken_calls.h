// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class SpeechOutput;
struct ChatState;
struct GameState;
struct Settings;

// Decides what the player hears said while Options, Speak the Calls is checked: each new call
// ("B 7"), the host's verdict on this player's claim, and a new game.
class SpokenCalls {
public:
    // At most this many calls found by one look at the chat are said, the newest: a player who
    // starts the card in the middle of a game hears where it stands, not the whole game.
    static constexpr int kMostCallsTogether = 3;

    // output may be null: nothing is said.
    SpokenCalls(const GameState& game, const ChatState& chat, const Settings& settings,
                SpeechOutput* output)
        : game_(game), chat_(chat), settings_(settings), output_(output) {}

    // "B 7" for 7.
    static QString callPhrase(int number);
    // What is said for the host's line with a verdict on a claim; empty for a line with none.
    static QString verdictPhrase(const QString& answer);
    static const QString kNewGamePhrase;

    // After a look at the chat: the numbers it found called, in calling order, and whether the
    // host opened a new game. The host's last answer to the player is read from the chat's state.
    void noticePass(const QList<int>& newlyCalled, bool newGameBegan);
    // The option was switched: off stops the voice at once.
    void optionChanged();

private:
    void say(const QStringList& phrases);

    const GameState& game_;
    const ChatState& chat_;
    const Settings& settings_;
    SpeechOutput* output_;
    // The host's answer last seen, and how many claims had gone out then: a verdict is only
    // said for an answer that came after a claim.
    QString lastAnswer_;
    double lastAnswerSeenAt_ = -1;
    int claimsAnswered_ = 0;
};
