// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "irc/irc_connection.h"

#include <QByteArray>
#include <QString>

// The channel as the chat text the card reads: one line per message, in code page 1252, each
// ended by CR LF. A message in the channel reads "nick:  message " (two spaces after the colon,
// one closing space), as the chat windows the card's reading rules were made for laid it out;
// servers and clients trim the spaces a call needs, so the layout puts them back.
class IrcTranscript {
public:
    // Only the newest lines are kept: when the text grows past kMaxBytes, the oldest lines are
    // dropped down to kMaxBytes - kTrimBytes, so the cost of trimming is paid rarely.
    static constexpr qsizetype kMaxBytes = 2 * 1024 * 1024;
    static constexpr qsizetype kTrimBytes = 256 * 1024;

    void add(const IrcChatMessage& message);
    // The whole text, single-byte, code page 1252.
    const QByteArray& text() const { return text_; }

    // The line of one message, without its CR LF:
    //   channel      "Sam:  B - 7 "
    //   action       "* Sam waves"
    //   private      "Sam (private): hello"
    //   our private  "Bea (private to Sam): *** BINGO ***"
    static QString lineFor(const IrcChatMessage& message);

private:
    QByteArray text_;
};
