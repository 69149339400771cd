// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/chat_reader.h"
#include "core/chat_lines.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class Chat;
struct ChatState;
class UserInterface;

// Reading the chat: splitting it into lines, finding the host, the call texts of the 75 numbers,
// and, through the chat reader, the cut at the host's last new game and the host's calls.
class Transcript {
public:
    static const QString kHostBanner;

    Transcript(ChatState& state, Chat& chat, UserInterface& ui, QString dataFolder);

    // ' B - 7 ' for 7: a space, the letter, " - ", the number and a closing space.
    static QString callTextFor(int n);

    // Fetches the chat, rewrites the scratch file and returns the chat's non-blank lines from the
    // cut on. The lines share the chat's bytes: hold them no longer than needed, or a later chat
    // that is not the same text grown cannot reuse the memory.
    ChatLines refreshTranscript();
    void findHost();
    void refreshHostName();

    // One pass of auto mark over the chat text fetched last: the cut is applied to
    // the program's chat text, and the calls after it are returned.
    ChatReader::Reading readCalls();

    // The host named by the last host line, or a null string when there is none.
    static QString hostFrom(const ChatLines& lines);

    // The scratch file "temp.tmp" in the data folder.
    QString scratchPath() const;
    // When the host box is blank, fetches the chat (rewriting the scratch file) and looks for the
    // host in it. True when a host is known.
    bool fetchHostIfBlank();

private:
    // Rewrites "temp.tmp" in the data folder with the chat text; failures are not reported.
    void writeScratchFile() const;

    ChatState& state_;
    Chat& chat_;
    UserInterface& ui_;
    QString dataFolder_;
    ChatReader reader_;
};
