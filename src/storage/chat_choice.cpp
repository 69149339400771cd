// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_choice.h"

#include "core/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSettings>

namespace {

// The keys of the file; the kinds are written as words so the file reads plainly.
const QString kKindKey = QStringLiteral("chat/connection");
// All keys lie under the chat group of the INI file.
const QString kHostKey = QStringLiteral("chat/server");
const QString kPortKey = QStringLiteral("chat/port");
const QString kSecureKey = QStringLiteral("chat/tls");
const QString kNickKey = QStringLiteral("chat/nick");
const QString kChannelKey = QStringLiteral("chat/channel");
const QString kPasswordKey = QStringLiteral("chat/asks-password");
const QString kAccountKey = QStringLiteral("chat/sasl-account");
const QString kCertificateKey = QStringLiteral("chat/client-certificate");
const QString kKeyringKey = QStringLiteral("chat/password-in-keyring");

// Reading maps only "irc" and "simulated"; any other word, library included, leaves the kind at
// ChatChoice's default.
const QString kKindLibrary = QStringLiteral("library");
const QString kKindSimulated = QStringLiteral("simulated");
const QString kKindIrc = QStringLiteral("irc");

} // namespace

// Only IRC choices are checked. The first problem found wins, in the order host, nick, channel,
// port, then account.
QString ChatChoice::problem() const {
    if (kind != Kind::IrcServer) {
        return QString();
    }
    for (const QString& problem :
         {hostProblem(host), nickProblem(nick), channelProblem(channelName(channel)),
          portProblem(port), accountProblem(saslAccount)}) {
        if (!problem.isEmpty()) {
            return problem;
        }
    }
    // A certificate is checked only when one is named, and a read failure reports the problem
    // read() gives.
    if (!clientCertificate.isEmpty()) {
        if (!secure) {
            return QObject::tr("A client certificate is shown only with TLS.");
        }
        QString problem;
        if (!ClientCertificate::read(clientCertificate, &problem)) {
            return problem;
        }
    }
    return QString();
}

IrcSettings ChatChoice::ircSettings(const QString& password) const {
    std::optional<ClientCertificate> certificate;
    if (!clientCertificate.isEmpty()) {
        // Read without a problem text; problem() is where the reason is reported.
        certificate = ClientCertificate::read(clientCertificate);
        if (!certificate) {
            // problem() tells why; shown none, the server refuses the login, never skips it.
            certificate.emplace();
        }
    }
    return address().ircSettings(nick, password, saslAccount, certificate);
}

ChatChoice readChatChoice(const QString& settingsFolder) {
    ChatChoice choice;
    const QString path = QDir(settingsFolder).filePath(kChatChoiceFileName);
    // Left behind by a run killed while it wrote the file; read once, at start.
    removeUnfinishedWrites(path);
    // Only a regular file: a pipe or a device could block the start for ever.
    if (!QFileInfo(path).isFile()) {
        return choice;
    }
    // Every value is read as a string, to match the words writeChatChoice stores.
    const QSettings file(path, QSettings::IniFormat);
    const QString kind = file.value(kKindKey).toString();
    if (kind == kKindIrc) {
        choice.kind = ChatChoice::Kind::IrcServer;
    } else if (kind == kKindSimulated) {
        choice.kind = ChatChoice::Kind::SimulatedHost;
    }
    choice.host = file.value(kHostKey).toString();
    // Only the exact word "true" counts; a missing value or anything else reads as false.
    choice.secure = file.value(kSecureKey).toString() == u"true";
    bool isNumber = false;
    // secure is read first because the fallback port depends on it.
    const uint port = file.value(kPortKey).toString().toUInt(&isNumber);
    // A missing, non-numeric, 0 or above-65535 port falls back to the default for the connection
    // type: "70000" with TLS gives kSecurePort.
    choice.port = isNumber && port >= 1 && port <= 65535
                      ? quint16(port)
                      : (choice.secure ? ChatAddress::kSecurePort : ChatAddress::kPlainPort);
    choice.nick = file.value(kNickKey).toString();
    choice.channel = file.value(kChannelKey).toString();
    choice.needsPassword = file.value(kPasswordKey).toString() == u"true";
    choice.saslAccount = file.value(kAccountKey).toString();
    choice.clientCertificate = file.value(kCertificateKey).toString();
    choice.passwordInKeyring = file.value(kKeyringKey).toString() == u"true";
    return choice;
}

bool writeChatChoice(const QString& settingsFolder, const ChatChoice& choice) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(settingsFolder)) {
        return false;
    }
    const QString path = QDir(settingsFolder).filePath(kChatChoiceFileName);
    if (QFileInfo(path).isSymLink()) {
        // Written through, a link would change another file.
        QFile::remove(path);
    }
    return writeIniFile(path, [&](QSettings& file) {
        // Clearing first drops any keys not written below, so the file holds only the current
        // choice.
        file.clear();
        const QString kind = choice.kind == ChatChoice::Kind::IrcServer       ? kKindIrc
                             : choice.kind == ChatChoice::Kind::SimulatedHost ? kKindSimulated
                                                                              : kKindLibrary;
        file.setValue(kKindKey, kind);
        file.setValue(kHostKey, choice.host);
        // The port and the flags are stored as words, the form readChatChoice compares against.
        file.setValue(kPortKey, QString::number(choice.port));
        file.setValue(kSecureKey, choice.secure ? QStringLiteral("true") : QStringLiteral("false"));
        file.setValue(kNickKey, choice.nick);
        file.setValue(kChannelKey, choice.channel);
        file.setValue(kPasswordKey,
                      choice.needsPassword ? QStringLiteral("true") : QStringLiteral("false"));
        file.setValue(kAccountKey, choice.saslAccount);
        file.setValue(kCertificateKey, choice.clientCertificate);
        file.setValue(kKeyringKey,
                      choice.passwordInKeyring ? QStringLiteral("true") : QStringLiteral("false"));
    });
}
