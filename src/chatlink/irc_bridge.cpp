/*
 * Serves the bridge routines from an IRC connection run in the program's event loop. The
 * constructor routes every chat message the connection reports into the transcript, so the
 * transcript grows between calls, and DapiGetAllText hands the transcript's bytes to the text
 * callback before it returns. DapiCommunicate checks that the channel is joined and the queue has
 * room, then passes the widened target and message to HostDelivery. InitDDE must come first: it
 * keeps the callbacks and opens the connection, and until then statuses and text go nowhere.
 */
#include "irc_bridge.h"

#include "core/codepage.h"

namespace {

constexpr int kSendMode = 2;
const QString kQuitMessage = QStringLiteral("bingocard closed");

} // namespace

IrcBridge::IrcBridge(const IrcSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    connect(&connection_, &IrcConnection::chatMessage, this,
            [this](const IrcChatMessage& message) { transcript_.add(message); });
}

// Closes with the same quit text, so a bridge that is dropped without KillDDE still ends its
// session.
IrcBridge::~IrcBridge() {
    connection_.close(kQuitMessage);
}

// Returns 1 at once, whatever the connection does later; whether the channel is joined is checked
// only when sending.
int IrcBridge::InitDDE(const char*, WadapiStatusCallback onStatus, WadapiNoticeCallback,
                       WadapiTextCallback onText) {
    onStatus_ = onStatus;
    onText_ = onText;
    connection_.open(settings_);
    return 1;
}

int IrcBridge::DapiRegister(const char*) {
    return 1;
}

int IrcBridge::DapiGetAllText(const char*) {
    if (onText_) {
        onText_(transcript_.text().constData());
    }
    return 1;
}

int IrcBridge::DapiCommunicate(const char*, int mode, char* target, char* message) {
    // Any other mode is reported failed, not busy, so a caller that retries only on "6" gives up
    // at once.
    if (mode != kSendMode) {
        reportStatus(kStatusFailed);
        return 0;
    }
    // Busy can clear only as the event loop runs.
    if (!connection_.isJoined() ||
        connection_.queuedMessageCount() >= IrcConnection::kMaxQueuedMessages) {
        reportStatus(kStatusBusy);
        return 0;
    }
    // A target that cannot be a nick (empty, spaces) cannot be sent to: not busy, just failed.
    const bool queued = delivery_.send(widen(target), widen(message));
    reportStatus(queued ? kStatusSent : kStatusFailed);
    return queued ? 1 : 0;
}

int IrcBridge::DapiUnregister(const char*) {
    connection_.close(kQuitMessage);
    return 1;
}

int IrcBridge::KillDDE() {
    connection_.close(kQuitMessage);
    // Later statuses and transcript fetches reach no callback.
    onStatus_ = nullptr;
    onText_ = nullptr;
    return 1;
}

void IrcBridge::reportStatus(const char* status) {
    if (onStatus_) {
        onStatus_(status);
    }
}
