#pragma once

#include "chatlink/bridge_api.h"

#include <QByteArray>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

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
