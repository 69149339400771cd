// SPDX-License-Identifier: GPL-3.0-or-later
#include "ngircd_server.h"

#include "free_port.h"
#include "loopback_servers.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <grp.h>
#include <pwd.h>

using loopback::portAnswers;

namespace {

// Serves both waitForStarted and the loop that polls the ports, so start can wait up to about
// twice this in all.
constexpr int kStartTimeoutMs = 15000;
// Given once to terminate and once more to kill, so stop waits at most twice this.
constexpr int kStopTimeoutMs = 5000;

} // namespace

NgircdServer::NgircdServer(const Options& options) : options_(options) {
    // With the channels merged, one readyRead handler collects stdout and stderr together into
    // log_.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Each read contributes at most its last 1 MiB (1 << 20 bytes), but log_ itself keeps growing
    // across reads.
    QObject::connect(&process_, &QProcess::readyRead,
                     [this] { log_ += process_.readAll().right(1 << 20); });
}

NgircdServer::~NgircdServer() {
    // Disconnecting after stop keeps the readyRead lambda, which captures this, from running while
    // the members are being destroyed.
    stop();
    process_.disconnect();
}

QString NgircdServer::certificatePath() const {
    return dir_.filePath(QStringLiteral("certificate.pem"));
}

QString NgircdServer::log() const {
    return QString::fromLocal8Bit(log_);
}

bool NgircdServer::isRunning() const {
    return process_.state() != QProcess::NotRunning;
}

bool NgircdServer::start() {
    // A second start while the process still runs changes nothing and reports success.
    if (isRunning()) {
        return true;
    }
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("ngircd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    if (program.isEmpty()) {
        error_ = QStringLiteral("ngircd is not installed (scripts/setup.sh installs it)");
        return false;
    }
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    // The configuration, with its ports and certificate, is written only on the first start. port_
    // stays nonzero after that, so a later start reuses the same ports and file.
    if (port_ == 0 && !writeConfiguration()) {
        return false;
    }
    process_.start(program, {QStringLiteral("-n"), QStringLiteral("-f"),
                             dir_.filePath(QStringLiteral("ngircd.conf"))});
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("ngircd did not start: ") + process_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Polls until the plain port accepts connections, and the TLS port as well when secure. Each
    // round also waits up to 50 ms for the process to end. If ngircd has exited, for example over
    // its configuration, the loop breaks early instead of waiting out the deadline.
    while (!deadline.hasExpired()) {
        if (portAnswers(port_) && (!options_.secure || portAnswers(securePort_))) {
            return true;
        }
        if (process_.waitForFinished(50)) {
            break;
        }
    }
    // The log is appended so that a failed test shows what ngircd said before it gave up.
    error_ = QStringLiteral("ngircd did not answer on port %1:\n%2").arg(port_).arg(log());
    stop();
    return false;
}

void NgircdServer::stop() {
    if (!isRunning()) {
        return;
    }
    // terminate asks for an orderly shutdown. kill follows only when the process has not ended
    // within kStopTimeoutMs.
    process_.terminate();
    if (!process_.waitForFinished(kStopTimeoutMs)) {
        process_.kill();
        process_.waitForFinished(kStopTimeoutMs);
    }
}

bool NgircdServer::makeCertificate() {
    return loopback::makeCertificate(QStringLiteral("127.0.0.1"), certificatePath(),
                                     dir_.filePath(QStringLiteral("key.pem")), &error_);
}

bool NgircdServer::writeConfiguration() {
    port_ = freePort();
    securePort_ = options_.secure ? freePort() : 0;
    // Two calls to freePort can return the same number, which would make the two listeners clash,
    // so that case also counts as no free port.
    if (port_ == 0 || (options_.secure && (securePort_ == 0 || securePort_ == port_))) {
        error_ = QStringLiteral("no free port on the loopback");
        return false;
    }
    if (options_.secure && !makeCertificate()) {
        return false;
    }
    QString configuration = QStringLiteral("[Global]\n"
                                           "Name = irc.bingo.test\n"
                                           "Info = bingocard test server\n"
                                           "Listen = 127.0.0.1\n"
                                           "Ports = %1\n"
                                           "PidFile = %2\n"
                                           "MotdPhrase = Welcome to the test server\n")
                                .arg(port_)
                                .arg(dir_.filePath(QStringLiteral("ngircd.pid")));
    // A Password line in [Global] makes ngircd demand PASS from every client during registration.
    if (!options_.password.isEmpty()) {
        configuration += QStringLiteral("Password = %1\n").arg(options_.password);
    }
    if (loopback::runsAsRoot()) {
        // ngircd will not run as root; it drops to this user, who must be able to write the
        // pid file and read the certificate.
        const passwd* user = ::getpwnam("nobody");
        const group* group = ::getgrnam("nogroup");
        // The folder is handed over before the ServerUID line is added. When handToServerUser
        // fails, its own message follows the prefix set here.
        if (!user || !group || !loopback::handToServerUser(dir_.path(), &error_)) {
            error_ = QStringLiteral("running as root, but cannot run ngircd as nobody: ") + error_;
            return false;
        }
        configuration +=
            QStringLiteral("ServerUID = %1\nServerGID = %2\n").arg(user->pw_uid).arg(group->gr_gid);
    }
    configuration += QStringLiteral("[Limits]\n"
                                    "MaxNickLength = 30\n");
    if (options_.manyClients) {
        configuration += QStringLiteral("MaxConnectionsIP = 0\n");
    }
    configuration += QStringLiteral("[Options]\n"
                                    "DNS = no\n"
                                    "Ident = no\n"
                                    "PAM = no\n");
    // The [SSL] section points at key.pem, the key makeCertificate wrote next to the certificate.
    if (options_.secure) {
        configuration += QStringLiteral("[SSL]\nCertFile = %1\nKeyFile = %2\nPorts = %3\n")
                             .arg(certificatePath(), dir_.filePath(QStringLiteral("key.pem")))
                             .arg(securePort_);
    }
    QFile file(dir_.filePath(QStringLiteral("ngircd.conf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration.toUtf8()) < 0) {
        error_ = QStringLiteral("could not write the server's configuration");
        return false;
    }
    return true;
}
