// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/draw_watch.h"

#include "chatlink/chat_state.h"
#include "core/chat_lines.h"
#include "core/codepage.h"
#include "core/text.h"
#include "core/user_interface.h"
#include "play/game_state.h"

#include <optional>

void DrawWatch::notice(const QByteArray& chatText) {
    const QByteArrayView part = follower_.newPart(chatText);
    // After a gap in what was read, or under another host name, the game under way cannot be
    // checked: a call missed would read as one that broke the seal.
    if (!follower_.followsLastLook() || chat_.hostName != host_) {
        check_.lostTrack();
        host_ = chat_.hostName;
    }
    if (game_.claimsSent != claimsSeen_) {
        claimsSeen_ = game_.claimsSent;
        check_.claimMade();
    }
    const std::optional<QByteArray> host = toSingleByteExactly(host_);
    if (host && !isBlank(host_) && !part.isEmpty()) {
        // Only lines that begin with the host's name and a colon are the host's.
        const ChatLines lines(chatText, part.data() - chatText.constData());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QByteArrayView line = lines.bytesAt(i);
            if (!line.startsWith(*host) || line.size() == host->size() ||
                line[host->size()] != ':') {
                continue;
            }
            const auto verdict = check_.hostSaid(line.sliced(host->size() + 1));
            if (verdict && verdict->outcome == DrawCheck::Outcome::Broken && verdict->claimed) {
                ui_.showNotice(verdict->text);
            }
        }
    }
    chat_.drawCheck = check_.status();
}
