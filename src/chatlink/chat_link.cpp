/*
 * ChatLink ties the program to the chat bridge through the file-wide pointer current, which the
 * trampolines below forward the bridge's status, notice and text callbacks to. Status lands in
 * chat_.linkStatus in normalized form, and text lands raw in chat_.chatText. sendToHost clears
 * that status before each call and reads it back afterwards to tell whether the bridge took the
 * message. It retries while the status reads 6, within kMaxSendMs.
 */
#include "chat_link.h"

#include "chatlink/bridge_api.h"
#include "chatlink/chat_state.h"
#include "core/app_title.h"
#include "core/clock.h"
#include "core/codepage.h"
#include "core/user_interface.h"

#include <algorithm>

const QString ChatLink::kSendFailedMessage =
    QStringLiteral("Your message did not reach the host: the chat stayed busy.\r"
                   "Please try again in a moment.");
const QString ChatLink::kNoHostMessage =
    QStringLiteral("No host is known, so nothing was sent.\r"
                   "Click Host to find the host in the chat, or type the host's name in the box "
                   "below it.");
const QString ChatLink::kNoBridgeMessage =
    QStringLiteral("The chat bridge (wadapi) could not be loaded.\r"
                   "Auto mark, registration and BINGO or JACKPOT calls cannot reach the chat.\r"
                   "The cards can still be marked by hand.");

namespace {
// Bounds the tries even if the clock does not move.
constexpr int kMaxSendAttempts = ChatLink::kMaxSendMs / ChatLink::kSendRetryPauseMs + 1;

// Set by the newest constructed link; a destructor clears it only if it still points at that link,
// so destroying an older link leaves a newer one receiving.
ChatLink* current = nullptr;

// A callback that arrives while no link exists is dropped.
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

ChatLink::ChatLink(ChatState& chat, BridgeApi* bridge, UserInterface& ui, Clock& clock)
    : chat_(chat), bridge_(bridge), ui_(ui), clock_(clock) {
    current = this;
}

ChatLink::~ChatLink() {
    if (current == this) {
        current = nullptr;
    }
}

void ChatLink::open() {
    if (!bridge_) {
        return;
    }
    // The trampolines are handed over before registering, and close undoes the two steps in
    // reverse order.
    bridge_->InitDDE(toSingleByte(kAppTitle).constData(), statusTrampoline, noticeTrampoline,
                     textTrampoline);
    bridge_->DapiRegister(toSingleByte(kAppTitle).constData());
}

void ChatLink::close() {
    if (!bridge_) {
        return;
    }
    bridge_->DapiUnregister(toSingleByte(kAppTitle).constData());
    bridge_->KillDDE();
}

void ChatLink::getAllText() {
    if (bridge_) {
        bridge_->DapiGetAllText(toSingleByte(kAppTitle).constData());
    }
}

void ChatLink::tellNoBridge() {
    ui_.showMessage(kNoBridgeMessage, kAppTitle);
}

bool ChatLink::sendToHost(const QString& target, const QString& message) {
    if (!bridge_) {
        return false;
    }
    QString targetCopy = target;
    QString messageCopy = message;
    const qint64 start = clock_.steadyMs();
    bool handedOver = false;
    // kMaxSendAttempts is 2000 / 50 + 1 = 41, so the loop ends even when steadyMs never advances.
    for (int attempt = 1; attempt <= kMaxSendAttempts; ++attempt) {
        QByteArray title = toSingleByte(kAppTitle);
        QByteArray targetBytes = toSingleByte(targetCopy);
        QByteArray messageBytes = toSingleByte(messageCopy);
        // Every try is judged by its own status: a bridge that reports none has taken it.
        chat_.linkStatus.clear();
        bridge_->DapiCommunicate(title.constData(), 2, targetBytes.data(), messageBytes.data());
        // The bridge may have rewritten its buffers; a repeat sends what they now hold.
        targetCopy = widen(targetBytes.constData());
        messageCopy = widen(messageBytes.constData());
        // statusNumber makes " 6", "6.0" and "+6" all match here. Any other status, including the
        // empty one left when the bridge sent none during the call, counts as handed over.
        if (chat_.linkStatus != QLatin1String("6")) {
            handedOver = true;
            break;
        }
        if (!bridge_->busyMayClearWhileBlocked()) {
            break;
        }
        const qint64 elapsed = clock_.steadyMs() - start;
        // With elapsed 1980 the pause below is cut to 20 ms, and the next failed try then stops
        // here at 2000 or more.
        if (elapsed >= kMaxSendMs) {
            break;
        }
        // The window stays frozen through the pause, as through the send itself: nothing may
        // run in between.
        clock_.sleepMs(static_cast<int>(std::min<qint64>(kSendRetryPauseMs, kMaxSendMs - elapsed)));
    }
    // Input given while the window was frozen is discarded whether or not the send got through.
    ui_.dropInputGivenUntilNow();
    return handedOver;
}

void ChatLink::onLinkStatus(const char* status) {
    // Stored normalized, so sendToHost can compare it with a plain "6".
    chat_.linkStatus = statusNumber(widen(status));
}

void ChatLink::onLinkNotice(const char*, long, const char*) {}

void ChatLink::onLinkText(const char* text) {
    // Kept in the code page: auto mark reads the bytes, and only what is shown becomes text.
    chat_.chatText.replace(text);
}

// Worked example: " -06.50x" gives sign minus, digits "0650" with the point at 2, whole "06"
// trimmed to "6", fraction "50" trimmed to "5", result "-6.5"; "." alone gives "0".
QString ChatLink::statusNumber(const QString& status) {
    QString digits;
    bool negative = false;
    bool signSeen = false;
    bool pointSeen = false;
    qsizetype pointAt = -1;
    for (const QChar c : status) {
        if (isBlank(c)) {
            continue;
        }
        // A sign counts only before any digit or point; signSeen is also set by every accepted
        // character, so a later sign ends the number.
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
    // At least one digit is kept, so "000" reads "0".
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
    // A negative zero such as "-0.0" comes out as "0".
    if (negative && result != QLatin1String("0")) {
        result.prepend(u'-');
    }
    return result;
}
