// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

class ChatText;

// Reads the chat for auto mark, on the code page bytes the bridge delivered: the new-game cut
// after the host's last announcement of a new game (a line of the host's whose message begins
// with "STARTING NEW GAME"), and the host's calls after it. What it found is
// kept from pass to pass, so a chat that only grew is read in its new part only; a chat that
// changed otherwise (cleared, scrolled away at its start, another host) is read whole.
class ChatReader {
public:
    struct Reading {
        // Every number whose call stands after the cut.
        std::array<bool, 76> called{};
        // Where in the chat this reading found each call, -1 where it found none (a call read
        // at an earlier pass, or none at all): the calls a pass finds come in this order.
        std::array<qsizetype, 76> calledAt{};
        // The host's last new game is another one than at the pass before: the host started a
        // game since. A new game already in the chat at the first read is no news.
        bool newGameBegan = false;
    };

    // Reads the program's chat text (from its cut on) and moves the cut.
    Reading read(ChatText& chat, const QString& host);
    // Has the chat note, as it comes in, where the reader's patterns may stand, so that a read
    // need not go through the text again.
    static void notePairsIn(ChatText& chat);

    // The number whose call text, " L - N " with N in 1..75 without a leading zero and L its
    // letter of "BINGO", stands at text[at...], or 0.
    static int callAt(QByteArrayView text, qsizetype at);

private:
    // The host's last new game, told apart from others by its bytes: a piece of its line up to
    // the marker and what followed it, which stay the same while the chat scrolls.
    struct NewGame {
        QByteArray fingerprint;
        qsizetype markerOffset; // of the marker in the fingerprint
        qsizetype at;           // of the marker in the chat while positions hold, or -1
    };

    // readBefore: this is not the reader's first read.
    void noteNewGame(QByteArrayView text, qsizetype marker, bool positionsHold, bool readBefore,
                     Reading& reading);

    // What the last read found, as positions in the chat's bytes.
    QString host_;
    qsizetype start_ = -1; // where the read text began: the cut the chat had then
    qsizetype readTo_ = 0;
    qsizetype cutAt_ = 0;
    std::array<bool, 76> called_{};
    std::optional<NewGame> lastNewGame_;
};
