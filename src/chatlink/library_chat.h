// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/chat.h"

#include <QString>

class BridgeApi;
class Clock;

// The chat through the bridge library: its six C routines, the three callbacks it reports
// through, its status texts and the code page its texts travel in. The callbacks carry no
// context, so one library chat at a time receives them.
class LibraryChat final : public Chat {
public:
    // A send that the bridge calls busy is tried again after a short pause, so that a busy
    // spell shorter than the bound does not lose the message, and given up after the bound.
    static constexpr int kMaxSendMs = 2000;
    static constexpr int kSendRetryPauseMs = 50;

    LibraryChat(BridgeApi& bridge, Clock& clock);
    ~LibraryChat() override;
    LibraryChat(const LibraryChat&) = delete;
    LibraryChat& operator=(const LibraryChat&) = delete;

    void open() override;
    void close() override;
    // The text arrives through the text callback before the bridge returns.
    void fetchText() override;
    // Sent for any status but busy, or none at all: the bridge reports no other outcome. Busy
    // when it stayed busy up to the bound; the window stays frozen through the pauses.
    SendResult send(const QString& target, const QString& message) override;

    // The callbacks, reached through the routines the bridge was handed.
    void onLinkStatus(const char* status);
    void onLinkNotice(const char* text, long number, const char* text2);
    void onLinkText(const char* text);

    // Reads a status as the bridge's number: blanks anywhere are skipped, digits with an optional
    // sign and decimal point are read up to the first other character; no number reads as 0.
    // The result is in plain decimal form: "6" for " 6", "6.0" or "+6".
    static QString statusNumber(const QString& status);

private:
    BridgeApi& bridge_;
    Clock& clock_;
    // The last status the bridge reported, as its number.
    QString status_;
};
