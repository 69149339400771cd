// SPDX-License-Identifier: GPL-3.0-or-later
#include "switchable_bridge.h"

#include "chatlink/irc_bridge.h"

#include <QObject>

SwitchableBridge::SwitchableBridge(std::unique_ptr<BridgeApi> bridge)
    : current_(std::move(bridge)) {}

SwitchableBridge::~SwitchableBridge() = default;

// Closes the old bridge with only the steps the program has taken. For example, after InitDDE,
// DapiRegister and DapiUnregister, opened_ is true and registered_ is false, so the old bridge
// gets KillDDE alone and the new one gets InitDDE alone.
void SwitchableBridge::switchTo(std::unique_ptr<BridgeApi> bridge) {
    if (current_) {
        if (registered_) {
            current_->DapiUnregister(appTitle_.constData());
        }
        if (opened_) {
            current_->KillDDE();
        }
        if (auto* object = dynamic_cast<QObject*>(current_.get())) {
            // Not from inside its own signal that may have brought us here.
            object->deleteLater();
            // Ownership passes to the deferred deletion; releasing keeps current_ from deleting it
            // a second time.
            static_cast<void>(current_.release());
        } else {
            // Kept until this object is destroyed.
            closed_.push_back(std::move(current_));
        }
    }
    current_ = std::move(bridge);
    if (current_ && opened_) {
        current_->InitDDE(appTitle_.constData(), onStatus_, onNotice_, onText_);
        if (registered_) {
            current_->DapiRegister(appTitle_.constData());
        }
    }
}

// The state is recorded even when no bridge is in use, so that one switched in later is opened
// with it. The title is copied because the caller's pointer need not outlive the call.
int SwitchableBridge::InitDDE(const char* appTitle, WadapiStatusCallback onStatus,
                              WadapiNoticeCallback onNotice, WadapiTextCallback onText) {
    opened_ = true;
    appTitle_ = appTitle;
    onStatus_ = onStatus;
    onNotice_ = onNotice;
    onText_ = onText;
    return current_ ? current_->InitDDE(appTitle, onStatus, onNotice, onText) : 0;
}

int SwitchableBridge::DapiRegister(const char* appTitle) {
    registered_ = true;
    return current_ ? current_->DapiRegister(appTitle) : 0;
}

int SwitchableBridge::DapiGetAllText(const char* appTitle) {
    return current_ ? current_->DapiGetAllText(appTitle) : 0;
}

int SwitchableBridge::DapiCommunicate(const char* appTitle, int mode, char* target, char* message) {
    return current_ ? current_->DapiCommunicate(appTitle, mode, target, message) : 0;
}

// Flags are cleared before forwarding, so a later switch does not repeat the step even if this
// call fails.
int SwitchableBridge::DapiUnregister(const char* appTitle) {
    registered_ = false;
    return current_ ? current_->DapiUnregister(appTitle) : 0;
}

int SwitchableBridge::KillDDE() {
    opened_ = false;
    return current_ ? current_->KillDDE() : 0;
}

bool SwitchableBridge::busyMayClearWhileBlocked() const {
    return current_ ? current_->busyMayClearWhileBlocked() : true;
}

// The returned pointer is valid only until the next switchTo, which hands this bridge to deferred
// deletion.
IrcBridge* switchToIrc(SwitchableBridge& bridge, const IrcSettings& settings) {
    auto irc = std::make_unique<IrcBridge>(settings);
    IrcBridge* const inUse = irc.get();
    bridge.switchTo(std::move(irc));
    return inUse;
}
