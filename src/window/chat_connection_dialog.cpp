#include "chat_connection_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

ChatConnectionDialog::ChatConnectionDialog(const ChatChoice& choice, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Chat Connection"));

    ircButton = new QRadioButton(tr("A channel on an IRC server"), this);
    ircFields_ = new QWidget(this);
    serverEdit = new QLineEdit(ircFields_);
    serverEdit->setPlaceholderText(tr("irc.example.org"));
    portBox = new QSpinBox(ircFields_);
    portBox->setRange(1, 65535);
    tlsBox = new QCheckBox(tr("TLS, with the server's certificate checked"), ircFields_);
    nickEdit = new QLineEdit(ircFields_);
    channelEdit = new QLineEdit(ircFields_);
    channelEdit->setPlaceholderText(tr("#bingo"));
    passwordBox = new QCheckBox(tr("Ask for a password at start"), ircFields_);
    passwordBox->setToolTip(tr("For a server that needs one. The password is never stored; it "
                               "may also be given in %1.")
                                .arg(QLatin1StringView(kCardPasswordVariable)));
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(serverEdit, 1);
    serverRow->addWidget(new QLabel(tr("Port:"), ircFields_));
    serverRow->addWidget(portBox);
    auto* fields = new QFormLayout(ircFields_);
    fields->addRow(tr("Server:"), serverRow);
    fields->addRow(QString(), tlsBox);
    fields->addRow(tr("Nick:"), nickEdit);
    fields->addRow(tr("Channel:"), channelEdit);
    fields->addRow(QString(), passwordBox);

    simulatedButton = new QRadioButton(tr("The simulated host (play without a chat room)"), this);
    libraryButton = new QRadioButton(tr("The bridge library beside the program"), this);

    problemLabel = new QLabel(this);
    problemLabel->setWordWrap(true);
    problemLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    problemLabel->hide();
    auto* note = new QLabel(tr("The choice is remembered and applies at the next start."), this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ChatConnectionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ChatConnectionDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ircButton);
    layout->addWidget(ircFields_);
    layout->addWidget(simulatedButton);
    layout->addWidget(libraryButton);
    layout->addWidget(problemLabel);
    layout->addWidget(note);
    layout->addWidget(buttons);

    for (QRadioButton* button : {ircButton, simulatedButton, libraryButton}) {
        connect(button, &QRadioButton::toggled, this, &ChatConnectionDialog::updateEnabled);
    }
    connect(tlsBox, &QCheckBox::toggled, this, &ChatConnectionDialog::tlsToggled);
    setChoice(choice);
}

ChatChoice ChatConnectionDialog::choice() const {
    ChatChoice choice;
    choice.kind = ircButton->isChecked()         ? ChatChoice::Kind::IrcServer
                  : simulatedButton->isChecked() ? ChatChoice::Kind::SimulatedHost
                                                 : ChatChoice::Kind::BridgeLibrary;
    choice.host = serverEdit->text().trimmed();
    choice.port = quint16(portBox->value());
    choice.secure = tlsBox->isChecked();
    choice.nick = nickEdit->text().trimmed();
    choice.channel = channelName(channelEdit->text().trimmed());
    choice.needsPassword = passwordBox->isChecked();
    return choice;
}

void ChatConnectionDialog::setChoice(const ChatChoice& choice) {
    switch (choice.kind) {
    case ChatChoice::Kind::IrcServer:
        ircButton->setChecked(true);
        break;
    case ChatChoice::Kind::SimulatedHost:
        simulatedButton->setChecked(true);
        break;
    case ChatChoice::Kind::BridgeLibrary:
        libraryButton->setChecked(true);
        break;
    }
    serverEdit->setText(choice.host);
    // Set before the port, so that its toggle does not move the port.
    tlsBox->blockSignals(true);
    tlsBox->setChecked(choice.secure);
    tlsBox->blockSignals(false);
    portBox->setValue(choice.port);
    nickEdit->setText(choice.nick);
    channelEdit->setText(choice.channel);
    passwordBox->setChecked(choice.needsPassword);
    updateEnabled();
}

void ChatConnectionDialog::accept() {
    const QString why = choice().problem();
    problemLabel->setText(why);
    problemLabel->setVisible(!why.isEmpty());
    if (why.isEmpty()) {
        QDialog::accept();
    }
}

void ChatConnectionDialog::updateEnabled() {
    ircFields_->setEnabled(ircButton->isChecked());
    if (!ircButton->isChecked()) {
        problemLabel->hide();
    }
}

void ChatConnectionDialog::tlsToggled(bool secure) {
    // Follow the usual port of the other kind, unless the player chose a port of their own.
    const int from = secure ? ChatAddress::kPlainPort : ChatAddress::kSecurePort;
    if (portBox->value() == from) {
        portBox->setValue(secure ? ChatAddress::kSecurePort : ChatAddress::kPlainPort);
    }
}

std::optional<QString> askIrcPassword(QWidget* parent, const ChatChoice& choice) {
    bool ok = false;
    const QString question =
        choice.saslAccount.isEmpty()
            ? QObject::tr("Password for %1 (kept only while the program runs):")
                  .arg(choice.address().toString())
            : QObject::tr("Password of the account %1 on %2 (kept only while the program runs):")
                  .arg(choice.saslAccount, choice.address().toString());
    const QString password = QInputDialog::getText(parent, QObject::tr("Chat Connection"), question,
                                                   QLineEdit::Password, QString(), &ok);
    if (!ok) {
        return std::nullopt;
    }
    return password;
}
