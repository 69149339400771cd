// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "storage/chat_choice.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Chooses how the card reaches the chat: a channel on an IRC server, with an account to log in to
// if wanted, the simulated host, or the bridge library beside the program. It only shows and
// returns the choice; the caller keeps it and goes there. A channel applies at once; a bridge
// library starts only with the program, which the dialog says for that choice.
class ChatConnectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChatConnectionDialog(const ChatChoice& choice, QWidget* parent = nullptr);

    ChatChoice choice() const;

    // Closes the dialog only with a choice that can be used; otherwise shows under the fields
    // what stands in the way.
    void accept() override;

    QRadioButton* ircButton = nullptr;
    QRadioButton* simulatedButton = nullptr;
    QRadioButton* libraryButton = nullptr;
    QLineEdit* serverEdit = nullptr;
    QSpinBox* portBox = nullptr;
    QCheckBox* tlsBox = nullptr;
    QLineEdit* nickEdit = nullptr;
    QLineEdit* channelEdit = nullptr;
    QCheckBox* passwordBox = nullptr;
    QLineEdit* accountEdit = nullptr;
    QLineEdit* certificateEdit = nullptr;
    QCheckBox* keyringBox = nullptr;
    QPushButton* forgetButton = nullptr;
    QLabel* keyringLabel = nullptr; // what Forget did
    QLabel* problemLabel = nullptr;
    QLabel* noteLabel = nullptr;

private:
    void setChoice(const ChatChoice& choice);
    void updateEnabled();
    void tlsToggled(bool secure);
    // Removes the password kept for the server, port, TLS and account (else nick) in the fields.
    void forgetPassword();

    QWidget* ircFields_ = nullptr;
    ChatChoice::Kind startKind_;
};

// Asks for the password of an IRC server; nothing when the player cancels. The text is kept by
// the caller in memory only.
std::optional<QString> askIrcPassword(QWidget* parent, const ChatChoice& choice);
