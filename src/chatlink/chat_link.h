#pragma once

#include <QString>

class BridgeApi;
class Clock;
struct ChatState;
class UserInterface;

// The program's side of the chat bridge: opening and closing the link, the three callbacks and
// sending. The bridge's callbacks carry no context, so one link at a time receives them.
class ChatLink {
public:
    // A send that the bridge calls busy is tried again after a short pause, so that a busy
    // spell shorter than the bound does not lose the message, and given up after the bound; at
    // once when the bridge cannot stop being busy while the program waits.
    static constexpr int kMaxSendMs = 2000;
    static constexpr int kSendRetryPauseMs = 50;
    static const QString kSendFailedMessage;
    static const QString kNoHostMessage;
    static const QString kNoBridgeMessage;

    // bridge may be null: then every routine of the link does nothing.
    ChatLink(ChatState& chat, BridgeApi* bridge, UserInterface& ui, Clock& clock);
    ~ChatLink();
    ChatLink(const ChatLink&) = delete;
    ChatLink& operator=(const ChatLink&) = delete;

    bool hasBridge() const { return bridge_ != nullptr; }
    // Tells the player that nothing can reach the chat without a bridge.
    void tellNoBridge();

    void open();
    void close();
    // Asks the bridge for the whole chat text; it arrives in chatText through the text callback.
    void getAllText();
    // True when the bridge took the message: any status but busy, or none at all. False with no
    // bridge, or when it stayed busy up to the bound; the caller tells the player.
    bool sendToHost(const QString& target, const QString& message);

    void onLinkStatus(const char* status);
    void onLinkNotice(const char* text, long number, const char* text2);
    void onLinkText(const char* text);

    // Reads a status as the bridge's number: blanks anywhere are skipped, digits with an optional
    // sign and decimal point are read up to the first other character; no number reads as 0.
    // The result is in plain decimal form: "6" for " 6", "6.0" or "+6".
    static QString statusNumber(const QString& status);

private:
    ChatState& chat_;
    BridgeApi* bridge_;
    UserInterface& ui_;
    Clock& clock_;
};
