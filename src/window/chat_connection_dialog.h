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

// Chooses how the card reaches the chat: a channel on an IRC server, the simulated host, or the
// bridge library beside the program. It only shows and returns the choice; the caller keeps it.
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
    QCheckBox* keyringBox = nullptr;
    QPushButton* forgetButton = nullptr;
    QLabel* keyringLabel = nullptr; // what Forget did
    QLabel* problemLabel = nullptr;

private:
    void setChoice(const ChatChoice& choice);
    void updateEnabled();
    void tlsToggled(bool secure);
    // Removes the password kept for the server, port, TLS and nick in the fields.
    void forgetPassword();

    QWidget* ircFields_ = nullptr;
};

// Asks for the password of an IRC server; nothing when the player cancels. The text is kept by
// the caller in memory only.
std::optional<QString> askIrcPassword(QWidget* parent, const ChatChoice& choice);
