// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/bridge_api.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// The host's call of n as it stands in the chat: "Sam:", two spaces, the letter, " - ", n, space.
inline QByteArray callLine(int n) {
    return QByteArray("Sam:  ") + "BINGO"[(n - 1) / 15] + " - " + QByteArray::number(n) + " \r\n";
}

struct SentMessage {
    QByteArray target;
    QByteArray message;
};

// An in-process bridge: a scripted chat text, scripted statuses, and a record of every call.
class FakeBridge final : public BridgeApi {
public:
    explicit FakeBridge(QStringList* log = nullptr) : log_(log) {}

    int InitDDE(const char* appTitle, WadapiStatusCallback onStatus, WadapiNoticeCallback onNotice,
                WadapiTextCallback onText) override;
    int DapiRegister(const char* appTitle) override;
    int DapiGetAllText(const char* appTitle) override;
    int DapiCommunicate(const char* appTitle, int mode, char* target, char* message) override;
    int DapiUnregister(const char* appTitle) override;
    int KillDDE() override;

    // The whole chat text delivered at each DapiGetAllText (single-byte, as a bridge sends it).
    QByteArray chatText;
    // Statuses reported by successive DapiCommunicate calls; none once empty, unless
    // repeatStatus is set.
    std::deque<QByteArray> statuses;
    std::optional<QByteArray> repeatStatus;
    std::vector<SentMessage> sent;
    // The messages of `sent`, without their targets.
    QList<QByteArray> messages() const;
    std::vector<int> modes;
    QByteArray lastTitle;
    int getAllTextCount = 0;
    // Runs inside each DapiCommunicate, to look at the program's state while it sends.
    std::function<void()> onCommunicate;

    WadapiStatusCallback onStatus = nullptr;
    WadapiNoticeCallback onNotice = nullptr;
    WadapiTextCallback onText = nullptr;

private:
    void note(const QString& what);
    QStringList* log_;
};
