// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_chat.h"

#include "chatlink/bridge_api.h"
#include "core/app_title.h"
#include "core/clock.h"
#include "core/codepage.h"

#include <algorithm>

namespace {
// Bounds the tries even if the clock does not move.
constexpr int kMaxSendAttempts = LibraryChat::kMaxSendMs / LibraryChat::kSendRetryPauseMs + 1;
// The only mode of DapiCommunicate: to the participant named.
constexpr int kSendMode = 2;
const QLatin1StringView kBusyStatus("6");

LibraryChat* current = nullptr;

void WADAPI_CALL statusTrampoline(const char* status) {
    if (current) {
        current->onLinkStatus(status);
    }
}

void WADAPI_CALL noticeTrampoline(const char* text, long number, const char* text2) {
    if (current) {
        current->onLinkNotice(text, number, text2);
    }
}

void WADAPI_CALL textTrampoline(const char* text) {
    if (current) {
        current->onLinkText(text);
    }
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
} // namespace

LibraryChat::LibraryChat(BridgeApi& bridge, Clock& clock) : bridge_(bridge), clock_(clock) {
    current = this;
}

LibraryChat::~LibraryChat() {
    if (current == this) {
        current = nullptr;
    }
}

void LibraryChat::open() {
    bridge_.InitDDE(toSingleByte(kAppTitle).constData(), statusTrampoline, noticeTrampoline,
                    textTrampoline);
    bridge_.DapiRegister(toSingleByte(kAppTitle).constData());
}

void LibraryChat::close() {
    bridge_.DapiUnregister(toSingleByte(kAppTitle).constData());
    bridge_.KillDDE();
}

void LibraryChat::fetchText() {
    bridge_.DapiGetAllText(toSingleByte(kAppTitle).constData());
}

Chat::SendResult LibraryChat::send(const QString& target, const QString& message) {
    QString targetCopy = target;
    QString messageCopy = message;
    const qint64 start = clock_.steadyMs();
    for (int attempt = 1; attempt <= kMaxSendAttempts; ++attempt) {
        QByteArray title = toSingleByte(kAppTitle);
        QByteArray targetBytes = toSingleByte(targetCopy);
        QByteArray messageBytes = toSingleByte(messageCopy);
        // Every try is judged by its own status: a bridge that reports none has taken it.
        status_.clear();
        bridge_.DapiCommunicate(title.constData(), kSendMode, targetBytes.data(),
                                messageBytes.data());
        // The bridge may have rewritten its buffers; a repeat sends what they now hold.
        targetCopy = widen(targetBytes.constData());
        messageCopy = widen(messageBytes.constData());
        if (status_ != kBusyStatus) {
            return SendResult::Sent;
        }
        const qint64 elapsed = clock_.steadyMs() - start;
        if (elapsed >= kMaxSendMs) {
            break;
        }
        // The window stays frozen through the pause, as through the send itself: nothing may
        // run in between.
        clock_.sleepMs(static_cast<int>(std::min<qint64>(kSendRetryPauseMs, kMaxSendMs - elapsed)));
    }
    return SendResult::Busy;
}

void LibraryChat::onLinkStatus(const char* status) {
    status_ = statusNumber(widen(status));
}

void LibraryChat::onLinkNotice(const char*, long, const char*) {}

void LibraryChat::onLinkText(const char* text) {
    // Kept in the code page: auto mark reads the bytes, and only what is shown becomes text.
    Chat::text().replace(text);
}

QString LibraryChat::statusNumber(const QString& status) {
    QString digits;
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    qsizetype pointAt = -1;
    for (const QChar c : status) {
        if (isBlank(c)) {
            continue;
        }
        if (!signSeen && digits.isEmpty() && !pointSeen && (c == u'+' || c == u'-')) {
            signSeen = true;
            negative = c == u'-';
        } else if (c == u'.' && !pointSeen) {
            pointSeen = true;
            pointAt = digits.size();
        } else if (c >= u'0' && c <= u'9') {
            digits.append(c);
        } else {
            break;
        }
        signSeen = true;
    }
    QString whole = pointSeen ? digits.left(pointAt) : digits;
    QString fraction = pointSeen ? digits.mid(pointAt) : QString();
    while (whole.size() > 1 && whole.startsWith(u'0')) {
        whole.remove(0, 1);
    }
    if (whole.isEmpty()) {
        whole = QStringLiteral("0");
    }
    while (fraction.endsWith(u'0')) {
        fraction.chop(1);
    }
    QString result = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    if (negative && result != QLatin1String("0")) {
        result.prepend(u'-');
    }
    return result;
}
