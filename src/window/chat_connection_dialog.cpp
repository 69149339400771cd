// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_connection_dialog.h"

#include "window/chat_password.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

// Builds the whole form, then fills it through setChoice at the end, after every signal is
// connected, so the note below the choices is already worked out when the dialog opens. startKind_
// keeps the kind the dialog opened with, which updateEnabled compares against later.
ChatConnectionDialog::ChatConnectionDialog(const ChatChoice& choice, QWidget* parent)
    : QDialog(parent), startKind_(choice.kind) {
    setWindowTitle(tr("Chat Connection"));

    ircButton = new QRadioButton(tr("A channel on an IRC server"), this);
    ircFields_ = new QWidget(this);
    serverEdit = new QLineEdit(ircFields_);
    serverEdit->setPlaceholderText(tr("irc.example.org"));
    portBox = new QSpinBox(ircFields_);
    // Every value the box allows fits the quint16 that choice() casts it to.
    portBox->setRange(1, 65535);
    tlsBox = new QCheckBox(tr("TLS, with the server's certificate checked"), ircFields_);
    nickEdit = new QLineEdit(ircFields_);
    channelEdit = new QLineEdit(ircFields_);
    channelEdit->setPlaceholderText(tr("#bingo"));
    passwordBox = new QCheckBox(tr("Ask for a password at start"), ircFields_);
    passwordBox->setToolTip(tr("For a server that needs one. The password is never stored; it "
                               "may also be given in %1.")
                                .arg(QLatin1StringView(kCardPasswordVariable)));
    accountEdit = new QLineEdit(ircFields_);
    accountEdit->setPlaceholderText(tr("none"));
    accountEdit->setToolTip(tr("The account to log in to with its password (SASL). The password "
                               "is asked for when the card connects, never stored in a file; it "
                               "may also be given in %1. Without the login the card does not "
                               "join.")
                                .arg(QLatin1StringView(kCardPasswordVariable)));
    certificateEdit = new QLineEdit(ircFields_);
    certificateEdit->setPlaceholderText(tr("none"));
    certificateEdit->setToolTip(tr("With TLS: a PEM file with your client certificate and its "
                                   "key. Without an account above, the card logs in to the "
                                   "account the certificate is registered to (SASL EXTERNAL)."));
    auto* browse = new QPushButton(tr("Choose..."), ircFields_);
    connect(browse, &QPushButton::clicked, this, [this] {
        // The file dialog opens at the path already typed. If the player cancels, it returns an
        // empty name, which leaves the field as it was.
        const QString file =
            QFileDialog::getOpenFileName(this, tr("Client certificate"), certificateEdit->text(),
                                         tr("Certificate and key (*.pem);;All files (*)"));
        if (!file.isEmpty()) {
            certificateEdit->setText(file);
        }
    });
    auto* certificateRow = new QHBoxLayout;
    certificateRow->addWidget(certificateEdit, 1);
    certificateRow->addWidget(browse);
    keyringBox = new QCheckBox(tr("Remember the password in the keyring"), ircFields_);
    keyringBox->setToolTip(tr("Kept in the desktop's keyring under this server and the account "
                              "(else the nick), never in a file of the card; asked for once when "
                              "the keyring has none."));
    forgetButton = new QPushButton(tr("Forget"), ircFields_);
    forgetButton->setToolTip(
        tr("Remove the password kept in the keyring for this server and the account (else the "
           "nick)"));
    keyringLabel = new QLabel(ircFields_);
    keyringLabel->setWordWrap(true);
    keyringLabel->hide();
    auto* keyringRow = new QHBoxLayout;
    keyringRow->addWidget(keyringBox, 1);
    keyringRow->addWidget(forgetButton);
    auto* serverRow = new QHBoxLayout;
    serverRow->addWidget(serverEdit, 1);
    serverRow->addWidget(new QLabel(tr("Port:"), ircFields_));
    serverRow->addWidget(portBox);
    // The IRC fields share the ircFields_ container, so updateEnabled can enable or disable them
    // all with one call.
    auto* fields = new QFormLayout(ircFields_);
    fields->addRow(tr("Server:"), serverRow);
    fields->addRow(QString(), tlsBox);
    fields->addRow(tr("Nick:"), nickEdit);
    fields->addRow(tr("Channel:"), channelEdit);
    fields->addRow(QString(), passwordBox);
    fields->addRow(tr("Account:"), accountEdit);
    fields->addRow(QString(), keyringRow);
    fields->addRow(QString(), keyringLabel);
    fields->addRow(tr("Client certificate:"), certificateRow);

    simulatedButton = new QRadioButton(tr("The simulated host (play without a chat room)"), this);
    libraryButton = new QRadioButton(tr("The bridge library beside the program"), this);

    problemLabel = new QLabel(this);
    problemLabel->setWordWrap(true);
    problemLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    problemLabel->hide();
    noteLabel = new QLabel(this);
    noteLabel->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &ChatConnectionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ChatConnectionDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ircButton);
    layout->addWidget(ircFields_);
    layout->addWidget(simulatedButton);
    layout->addWidget(libraryButton);
    layout->addWidget(problemLabel);
    layout->addWidget(noteLabel);
    layout->addWidget(buttons);

    // The three radio buttons share this dialog as their parent, so Qt keeps only one of them
    // checked. A switch emits toggled on the button that is unchecked and on the one that is
    // checked, so updateEnabled runs twice; this does no harm because it only reads the current
    // state.
    for (QRadioButton* button : {ircButton, simulatedButton, libraryButton}) {
        connect(button, &QRadioButton::toggled, this, &ChatConnectionDialog::updateEnabled);
    }
    connect(tlsBox, &QCheckBox::toggled, this, &ChatConnectionDialog::tlsToggled);
    connect(forgetButton, &QPushButton::clicked, this, &ChatConnectionDialog::forgetPassword);
    setChoice(choice);
}

ChatChoice ChatConnectionDialog::choice() const {
    // Every field is read whatever kind is checked, so an IRC address typed earlier is kept in the
    // choice even when another kind is picked. If neither of the first two buttons is checked, the
    // kind falls to BridgeLibrary.
    ChatChoice choice;
    choice.kind = ircButton->isChecked()         ? ChatChoice::Kind::IrcServer
                  : simulatedButton->isChecked() ? ChatChoice::Kind::SimulatedHost
                                                 : ChatChoice::Kind::BridgeLibrary;
    choice.host = serverEdit->text().trimmed();
    choice.port = quint16(portBox->value());
    choice.secure = tlsBox->isChecked();
    choice.nick = nickEdit->text().trimmed();
    // The channel text is trimmed before channelName gets it.
    choice.channel = channelName(channelEdit->text().trimmed());
    choice.needsPassword = passwordBox->isChecked();
    choice.saslAccount = accountEdit->text().trimmed();
    choice.clientCertificate = certificateEdit->text().trimmed();
    choice.passwordInKeyring = keyringBox->isChecked();
    return choice;
}

void ChatConnectionDialog::setChoice(const ChatChoice& choice) {
    // Checking one button unchecks the other two through auto-exclusivity.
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
    // The port comes from the choice as stored, so a saved pairing of TLS with a port of the
    // player's own survives opening the dialog.
    portBox->setValue(choice.port);
    nickEdit->setText(choice.nick);
    channelEdit->setText(choice.channel);
    passwordBox->setChecked(choice.needsPassword);
    accountEdit->setText(choice.saslAccount);
    certificateEdit->setText(choice.clientCertificate);
    keyringBox->setChecked(choice.passwordInKeyring);
    // Called directly because setChecked(true) on a button that is already checked emits no
    // toggled, and then the note would stay empty.
    updateEnabled();
}

void ChatConnectionDialog::accept() {
    // The whole choice is checked, not just the fields shown. Any text from problem() keeps the
    // dialog open and shows that text in red. An empty result hides the label and closes the
    // dialog as accepted.
    const QString why = choice().problem();
    problemLabel->setText(why);
    problemLabel->setVisible(!why.isEmpty());
    if (why.isEmpty()) {
        QDialog::accept();
    }
}

void ChatConnectionDialog::updateEnabled() {
    ircFields_->setEnabled(ircButton->isChecked());
    // A problem reported for the IRC fields no longer applies once another kind is picked.
    if (!ircButton->isChecked()) {
        problemLabel->hide();
    }
    const ChatChoice::Kind kind = choice().kind;
    // IRC gets its own note because the caller can switch to a channel while the program runs. A
    // bridge kind that differs from the one at opening only takes effect at the next start.
    if (kind == ChatChoice::Kind::IrcServer) {
        noteLabel->setText(tr("The card goes to the channel at once and keeps its cards and game. "
                              "The choice is remembered."));
    } else if (kind == startKind_) {
        noteLabel->setText(tr("The choice is remembered."));
    } else {
        noteLabel->setText(tr("The choice is remembered and applies at the next start: a bridge "
                              "library starts and ends only with the program."));
    }
}

void ChatConnectionDialog::tlsToggled(bool secure) {
    // Follow the usual port of the other kind, unless the player chose a port of their own.
    const int from = secure ? ChatAddress::kPlainPort : ChatAddress::kSecurePort;
    if (portBox->value() == from) {
        portBox->setValue(secure ? ChatAddress::kSecurePort : ChatAddress::kPlainPort);
    }
}

void ChatConnectionDialog::forgetPassword() {
    const ChatChoice shown = choice();
    // The keyring entry is built from the fields as shown, so they are validated first. If they
    // fail, the reason appears in place of any keyring outcome.
    if (const QString why = shown.problem(); !why.isEmpty()) {
        keyringLabel->setText(why);
    } else {
        const KeyringEntry entry = keyringEntryOf(shown);
        const PasswordKeyring::Result forgotten = PasswordKeyring().forget(entry);
        // The message names the server and the account taken from the keyring entry, so the player
        // sees the key that was looked up.
        const QString where = tr("%1 as %2").arg(entry.server(), entry.account);
        switch (forgotten.outcome) {
        case PasswordKeyring::Outcome::Done:
            keyringLabel->setText(
                tr("The password for %1 was removed from the keyring.").arg(where));
            break;
        case PasswordKeyring::Outcome::NotFound:
            keyringLabel->setText(tr("The keyring holds no password for %1.").arg(where));
            break;
        case PasswordKeyring::Outcome::Unavailable:
            keyringLabel->setText(forgotten.problem);
            break;
        }
    }
    // Whatever the outcome, the label is shown and stays visible until the dialog closes.
    keyringLabel->show();
}

std::optional<QString> askIrcPassword(QWidget* parent, const ChatChoice& choice) {
    bool ok = false;
    // When an account is given, the question names that account on the address; otherwise it names
    // only the address.
    const QString question =
        choice.saslAccount.isEmpty()
            ? QObject::tr("Password for %1 (kept only while the program runs):")
                  .arg(choice.address().toString())
            : QObject::tr("Password of the account %1 on %2 (kept only while the program runs):")
                  .arg(choice.saslAccount, choice.address().toString());
    const QString password = QInputDialog::getText(parent, QObject::tr("Chat Connection"), question,
                                                   QLineEdit::Password, QString(), &ok);
    // Cancel gives nullopt. OK with an empty field gives an empty string, so the caller can tell a
    // refusal apart from a blank password.
    if (!ok) {
        return std::nullopt;
    }
    return password;
}
