#pragma once

#include "chatlink/bridge_api.h"
#include "chatlink/host_delivery.h"
#include "irc/irc_connection.h"
#include "irc/irc_transcript.h"

#include <QObject>

// The bridge routines on an IRC channel, in the program's own event loop: the channel's
// transcript is the chat text, and every send is a private message to the one named, followed
// until the server passes it on where the server says so (see HostDelivery).
class IrcBridge final : public QObject, public BridgeApi {
    Q_OBJECT
public:
    // What DapiCommunicate reports: accepted for sending, try again, or impossible.
    static constexpr const char* kStatusSent = "0";
    static constexpr const char* kStatusFailed = "1";
    static constexpr const char* kStatusBusy = "6";

    explicit IrcBridge(const IrcSettings& settings, QObject* parent = nullptr);
    ~IrcBridge() override;

    // Keeps the callbacks and starts connecting.
    int InitDDE(const char* appTitle, WadapiStatusCallback onStatus, WadapiNoticeCallback onNotice,
                WadapiTextCallback onText) override;
    int DapiRegister(const char* appTitle) override;
    // Hands the whole transcript to the text callback before returning.
    int DapiGetAllText(const char* appTitle) override;
    // Mode 2 queues a private message to target; "6" while the card is not in the channel.
    int DapiCommunicate(const char* appTitle, int mode, char* target, char* message) override;
    // Both say QUIT and close the connection.
    int DapiUnregister(const char* appTitle) override;
    int KillDDE() override;
    // Joining and the send queue move only in the program's event loop.
    bool busyMayClearWhileBlocked() const override { return false; }

    IrcConnection& connection() { return connection_; }
    HostDelivery& delivery() { return delivery_; }
    const IrcTranscript& transcript() const { return transcript_; }

private:
    void reportStatus(const char* status);

    IrcSettings settings_;
    IrcConnection connection_;
    HostDelivery delivery_{connection_};
    IrcTranscript transcript_;
    WadapiStatusCallback onStatus_ = nullptr;
    WadapiTextCallback onText_ = nullptr;
};
