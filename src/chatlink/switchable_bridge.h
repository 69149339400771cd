// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chatlink/bridge_api.h"

#include <QByteArray>
#include <memory>
#include <vector>

class IrcBridge;
struct IrcSettings;

// The bridge the program uses, which can be replaced by another while the program runs: the one
// in use is closed as at the program's end (DapiUnregister, KillDDE) and the new one opened with
// the same callbacks, as at its start. A bridge library, once closed, is kept loaded until the
// program ends, as it would have been; others go as soon as they are replaced.
class SwitchableBridge final : public BridgeApi {
public:
    explicit SwitchableBridge(std::unique_ptr<BridgeApi> bridge);
    ~SwitchableBridge() override;

    void switchTo(std::unique_ptr<BridgeApi> bridge);
    BridgeApi* current() const { return current_.get(); }

    int InitDDE(const char* appTitle, WadapiStatusCallback onStatus, WadapiNoticeCallback onNotice,
                WadapiTextCallback onText) override;
    int DapiRegister(const char* appTitle) override;
    int DapiGetAllText(const char* appTitle) override;
    int DapiCommunicate(const char* appTitle, int mode, char* target, char* message) override;
    int DapiUnregister(const char* appTitle) override;
    int KillDDE() override;
    bool busyMayClearWhileBlocked() const override;

private:
    std::unique_ptr<BridgeApi> current_;
    std::vector<std::unique_ptr<BridgeApi>> closed_;
    // What the program opened the bridge with, for the next one.
    bool opened_ = false;
    bool registered_ = false;
    QByteArray appTitle_;
    WadapiStatusCallback onStatus_ = nullptr;
    WadapiNoticeCallback onNotice_ = nullptr;
    WadapiTextCallback onText_ = nullptr;
};

// Replaces the bridge in use by one on an IRC channel; the new bridge, for its connection.
IrcBridge* switchToIrc(SwitchableBridge& bridge, const IrcSettings& settings);
