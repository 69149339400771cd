// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_bridge.h"

// Appends only when a log list was given; without one, each call still records into the public
// fields.
void FakeBridge::note(const QString& what) {
    if (log_) {
        log_->append(what);
    }
}

// Keeps the three callbacks, through which DapiGetAllText and DapiCommunicate report later, so
// this must come first for text or statuses to reach the program.
int FakeBridge::InitDDE(const char* appTitle, WadapiStatusCallback status,
                        WadapiNoticeCallback notice, WadapiTextCallback text) {
    lastTitle = appTitle;
    onStatus = status;
    onNotice = notice;
    onText = text;
    note(QStringLiteral("InitDDE"));
    return 1;
}

int FakeBridge::DapiRegister(const char* appTitle) {
    lastTitle = appTitle;
    note(QStringLiteral("DapiRegister"));
    return 1;
}

// Each call hands the whole current chatText to the text callback, so a test changes what the next
// read sees by assigning chatText.
int FakeBridge::DapiGetAllText(const char* appTitle) {
    lastTitle = appTitle;
    ++getAllTextCount;
    if (onText) {
        onText(chatText.constData());
    }
    return 1;
}

int FakeBridge::DapiCommunicate(const char* appTitle, int mode, char* target, char* message) {
    lastTitle = appTitle;
    modes.push_back(mode);
    sent.push_back({QByteArray(target), QByteArray(message)});
    note(QStringLiteral("DapiCommunicate: ") + QString::fromLatin1(message));
    if (onCommunicate) {
        onCommunicate();
    }
    // Queued statuses are used up first, one per call, and repeatStatus answers only once the
    // queue is empty; the queued branch relies on InitDDE having set onStatus.
    if (!statuses.empty()) {
        const QByteArray status = statuses.front();
        statuses.pop_front();
        onStatus(status.constData());
    } else if (repeatStatus && onStatus) {
        onStatus(repeatStatus->constData());
    }
    return 1;
}

int FakeBridge::DapiUnregister(const char* appTitle) {
    lastTitle = appTitle;
    note(QStringLiteral("DapiUnregister"));
    return 1;
}

int FakeBridge::KillDDE() {
    note(QStringLiteral("KillDDE"));
    return 1;
}

QList<QByteArray> FakeBridge::messages() const {
    QList<QByteArray> result;
    for (const SentMessage& message : sent) {
        result << message.message;
    }
    return result;
}
