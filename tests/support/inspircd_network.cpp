// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspircd_network.h"

#include "free_port.h"
#include "loopback_servers.h"
#include "raw_irc_client.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTest>

namespace {

// Each wait gets its own full kStartTimeoutMs: starting a process, waiting for the server's ports
// and waiting for the services to link are timed separately, so one start can take several times
// this long.
constexpr int kStartTimeoutMs = 20000;
constexpr int kStopTimeoutMs = 5000;
// Logs are kept up to this size, the newest part.
constexpr qsizetype kMaxLogBytes = 1 << 20;

// The names and the password go into both configurations, so the server's link block and the
// services' uplink block each expect what the other sends.
const QString kServerName = QStringLiteral("irc.bingo.test");
const QString kServicesName = QStringLiteral("services.bingo.test");
const QString kLinkPassword = QStringLiteral("bingo-link");
// What the services write each time they have linked to the server and read its state.
const QByteArray kServicesLinked = "finished synching with uplink";

// Searches only these four folders, not PATH; an empty result is what start() reports as not
// installed.
QString findProgram(const QString& name) {
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
               QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin")});
}

// True when the file opened and the write reported no error; the text goes out as UTF-8.
bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The handler captures process and log by reference, so both must outlive the connection; trimming
// keeps the newest part, so a log reaching 1 MiB plus 10 bytes loses its first 10.
void keepLog(QProcess& process, QByteArray& log) {
    QObject::connect(&process, &QProcess::readyRead, [&process, &log] {
        log += process.readAll();
        if (log.size() > kMaxLogBytes) {
            log = log.right(kMaxLogBytes);
        }
    });
}

// Does nothing for a process that is not running; otherwise waits up to kStopTimeoutMs and goes on
// either way.
void kill(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kStopTimeoutMs);
    }
}

} // namespace

// Merged channels send both output streams through one readyRead, so the kept logs hold
// everything, including the services' link line that waitForServicesLinked counts.
InspircdNetwork::InspircdNetwork(const Options& options) : options_(options) {
    server_.setProcessChannelMode(QProcess::MergedChannels);
    services_.setProcessChannelMode(QProcess::MergedChannels);
    keepLog(server_, serverLog_);
    keepLog(services_, servicesLog_);
}

// stop() runs first, while the log handlers still work; disconnecting then drops them, so nothing
// appends to the logs while the processes are destroyed.
InspircdNetwork::~InspircdNetwork() {
    stop();
    server_.disconnect();
    services_.disconnect();
}

QString InspircdNetwork::certificatePath() const {
    return dir_.filePath(QStringLiteral("server-certificate.pem"));
}

// Joins the captured server output, the last 64 KiB of the server's own log file (empty when it
// cannot be opened) and the captured services output.
QString InspircdNetwork::log() const {
    QFile serverFile(dir_.filePath(QStringLiteral("inspircd.log")));
    const QByteArray serverFileLog =
        serverFile.open(QIODevice::ReadOnly) ? serverFile.readAll().right(64 * 1024) : QByteArray();
    return QStringLiteral("--- inspircd\n%1\n%2\n--- atheme-services\n%3")
        .arg(QString::fromLocal8Bit(serverLog_), QString::fromLocal8Bit(serverFileLog),
             QString::fromLocal8Bit(servicesLog_));
}

// The configurations are written only while port_ is still 0, so a start after stop() reuses the
// same ports, folder and files, and clients can come back to the same port.
bool InspircdNetwork::start() {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return false;
    }
    if (findProgram(QStringLiteral("inspircd")).isEmpty() ||
        findProgram(QStringLiteral("atheme-services")).isEmpty()) {
        error_ = QStringLiteral("inspircd and atheme-services are not installed "
                                "(scripts/setup.sh --tests installs them)");
        return false;
    }
    if (port_ == 0 && !writeConfigurations()) {
        return false;
    }
    return startServer() && startServices();
}

// The services get a terminate and up to kStopTimeoutMs to end before a kill; the server is killed
// at once.
void InspircdNetwork::stop() {
    if (services_.state() != QProcess::NotRunning) {
        services_.terminate();
        if (!services_.waitForFinished(kStopTimeoutMs)) {
            kill(services_);
        }
    }
    stopServer();
}

void InspircdNetwork::stopServer() {
    // With its TLS module loaded, inspircd 3.15 can crash on its way out after SIGTERM.
    kill(server_);
}

// Returns true at once when the server already runs.
bool InspircdNetwork::startServer() {
    if (server_.state() != QProcess::NotRunning) {
        return true;
    }
    // Counts the link lines so far: on the first start no services run and the wait below is
    // skipped; on a restart with services up after one link, it waits for a second line.
    const int linksBefore = int(servicesLog_.count(kServicesLinked));
    const QStringList command = loopback::asServerUser(
        findProgram(QStringLiteral("inspircd")),
        {QStringLiteral("--nofork"),
         QStringLiteral("--config=") + dir_.filePath(QStringLiteral("inspircd.conf"))});
    server_.start(command.first(), command.mid(1));
    if (!server_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("inspircd did not start: ") + server_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Polls the client port, and with secure the TLS port too; waitForFinished(50) paces the loop
    // and catches a server that exits, ending the wait with the log in error_.
    while (!loopback::portAnswers(port_) ||
           (options_.secure && !loopback::portAnswers(securePort_))) {
        if (deadline.hasExpired() || server_.waitForFinished(50)) {
            error_ =
                QStringLiteral("inspircd did not answer on port %1:\n%2").arg(port_).arg(log());
            kill(server_);
            return false;
        }
    }
    // After a restart, the services come back by themselves.
    return services_.state() == QProcess::NotRunning || waitForServicesLinked(linksBefore + 1);
}

// The services start after the server answers and link through linkPort_; success is their first
// link line.
bool InspircdNetwork::startServices() {
    const QStringList command = loopback::asServerUser(
        findProgram(QStringLiteral("atheme-services")),
        {QStringLiteral("-n"), QStringLiteral("-c"), dir_.filePath(QStringLiteral("atheme.conf")),
         QStringLiteral("-D"), dir_.path(), QStringLiteral("-l"),
         dir_.filePath(QStringLiteral("atheme.log")), QStringLiteral("-p"),
         dir_.filePath(QStringLiteral("atheme.pid"))});
    services_.start(command.first(), command.mid(1));
    if (!services_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("atheme-services did not start: ") + services_.errorString();
        return false;
    }
    return waitForServicesLinked(1);
}

// qWait runs the event loop between checks, letting the readyRead handler append to servicesLog_;
// without it the count could never grow. The count covers the whole log, which is never cleared.
bool InspircdNetwork::waitForServicesLinked(int links) {
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (servicesLog_.count(kServicesLinked) < links) {
        if (deadline.hasExpired() || services_.state() == QProcess::NotRunning) {
            error_ = QStringLiteral("the services did not link to the server:\n") + log();
            return false;
        }
        QTest::qWait(20);
    }
    return true;
}

// freePort releases each port before returning it, so two calls can hand back the same number; the
// checks reject zero and any repeat.
bool InspircdNetwork::writeConfigurations() {
    port_ = freePort();
    linkPort_ = freePort();
    securePort_ = options_.secure ? freePort() : 0;
    if (port_ == 0 || linkPort_ == 0 || linkPort_ == port_ ||
        (options_.secure &&
         (securePort_ == 0 || securePort_ == port_ || securePort_ == linkPort_))) {
        error_ = QStringLiteral("no free port on the loopback");
        return false;
    }
    // Once %1 to %3 are filled, the three-argument arg fills the lowest remaining markers: dir
    // goes to both %4 places, the services name to every %5, the password to both %6.
    const QString dir = dir_.path();
    // Connections from the loopback only; no flood limits, which tests would trip; no lookups.
    QString server =
        QStringLiteral(
            "<server name=\"%1\" description=\"bingocard test server\" network=\"BingoTest\">\n"
            "<admin name=\"test\" nick=\"test\" email=\"test@bingo.test\">\n"
            "<bind address=\"127.0.0.1\" port=\"%2\" type=\"clients\">\n"
            "<bind address=\"127.0.0.1\" port=\"%3\" type=\"servers\">\n"
            "<connect name=\"main\" allow=\"127.0.0.1\" timeout=\"60\" pingfreq=\"120\" "
            "sendq=\"1048576\" recvq=\"65536\" threshold=\"1000000\" commandrate=\"1000000\" "
            "fakelag=\"off\" localmax=\"1000\" globalmax=\"1000\" resolvehostnames=\"no\" "
            "useident=\"no\" limit=\"5000\">\n"
            "<pid file=\"%4/inspircd.pid\">\n"
            "<log method=\"file\" type=\"* -USERINPUT -USEROUTPUT\" level=\"default\" "
            "target=\"%4/inspircd.log\">\n"
            "<dns timeout=\"1\">\n"
            "<link name=\"%5\" ipaddr=\"127.0.0.1\" port=\"%3\" allowmask=\"127.0.0.0/8\" "
            "sendpass=\"%6\" recvpass=\"%6\">\n"
            "<uline server=\"%5\" silent=\"yes\">\n"
            "<sasl target=\"%5\">\n")
            .arg(kServerName)
            .arg(port_)
            .arg(linkPort_)
            .arg(dir, kServicesName, kLinkPassword);
    for (const char* module : {"cap", "ircv3", "ircv3_accounttag", "ircv3_batch", "ircv3_capnotify",
                               "ircv3_ctctags", "ircv3_echomessage", "ircv3_servertime", "botmode",
                               "deaf", "sasl", "services_account", "spanningtree", "sslinfo"}) {
        server += QStringLiteral("<module name=\"%1\">\n").arg(QLatin1StringView(module));
    }
    // The TLS module, profile and client bind are added only with secure, matching startServer,
    // which waits for securePort_ only then; error_ is handed to makeCertificate for the reason.
    if (options_.secure) {
        if (!loopback::makeCertificate(QStringLiteral("127.0.0.1"), certificatePath(),
                                       dir_.filePath(QStringLiteral("server-key.pem")), &error_)) {
            return false;
        }
        server += QStringLiteral("<module name=\"ssl_gnutls\">\n"
                                 "<sslprofile name=\"main\" provider=\"gnutls\" certfile=\"%1\" "
                                 "keyfile=\"%2\" hash=\"sha256\" requestclientcert=\"yes\">\n"
                                 "<bind address=\"127.0.0.1\" port=\"%3\" type=\"clients\" "
                                 "sslprofile=\"main\">\n")
                      .arg(certificatePath(), dir_.filePath(QStringLiteral("server-key.pem")))
                      .arg(securePort_);
    }
    // No limits on registrations or clones: every test registers accounts from one address.
    const QString services =
        QStringLiteral(
            "loadmodule \"modules/protocol/inspircd\";\n"
            "loadmodule \"modules/backend/opensex\";\n"
            "loadmodule \"modules/crypto/pbkdf2v2\";\n"
            "loadmodule \"modules/nickserv/main\";\n"
            "loadmodule \"modules/nickserv/register\";\n"
            "loadmodule \"modules/nickserv/identify\";\n"
            "loadmodule \"modules/nickserv/cert\";\n"
            "loadmodule \"modules/saslserv/main\";\n"
            "loadmodule \"modules/saslserv/plain\";\n"
            "loadmodule \"modules/saslserv/external\";\n"
            "serverinfo {\n"
            "  name = \"%1\"; desc = \"bingocard test services\"; numeric = \"00A\";\n"
            "  recontime = 1; netname = \"BingoTest\"; hidehostsuffix = \"users.bingo.test\";\n"
            "  adminname = \"test\"; adminemail = \"test@bingo.test\";\n"
            "  registeremail = \"noreply@bingo.test\"; loglevel = { error; info; network; };\n"
            "  maxlogins = 5; maxusers = 1000; mdlimit = 30; emaillimit = 1000; emailtime = 1;\n"
            "  auth = none; casemapping = rfc1459;\n"
            "};\n"
            "uplink \"%2\" {\n"
            "  host = \"127.0.0.1\"; port = %3; send_password = \"%4\"; receive_password = "
            "\"%4\";\n"
            "};\n"
            "nickserv { nick = \"NickServ\"; user = \"NickServ\"; host = \"%1\";\n"
            "  real = \"Nickname Services\"; maxnicks = 5; expire = 30; };\n"
            "saslserv { nick = \"SaslServ\"; user = \"SaslServ\"; host = \"%1\"; real = \"SASL\"; "
            "};\n"
            "general {\n"
            "  ratelimit_uses = 100000; ratelimit_period = 1; commit_interval = 5;\n"
            "  default_clone_allowed = 1000; default_clone_warn = 1000; flood_msgs = 0;\n"
            "  flood_time = 10; kline_time = 7; clone_time = 0;\n"
            "  uplink_sendq_limit = 1048576; language = \"en\"; immune_level = immune;\n"
            "};\n")
            .arg(kServicesName, kServerName)
            .arg(linkPort_)
            .arg(kLinkPassword);
    // In the services text %3 is linkPort_, the port the server binds for servers, and %4 the link
    // block's password; if either differs the services never link and waitForServicesLinked times
    // out.
    if (!writeText(dir_.filePath(QStringLiteral("inspircd.conf")), server) ||
        !writeText(dir_.filePath(QStringLiteral("atheme.conf")), services)) {
        error_ = QStringLiteral("could not write the configurations");
        return false;
    }
    // The folder goes to the server user only after every file in it is written; that call's
    // result becomes this method's.
    return loopback::handToServerUser(dir, &error_);
}

// For player1 it writes player1-certificate.pem and player1-key.pem, then joins them, certificate
// first, into player1.pem and returns that path; any failure returns an empty string. The || chain
// opens the two files only after makeCertificate wrote them.
QString InspircdNetwork::makeClientCertificate(const QString& name) {
    const QString certificate = dir_.filePath(name + QStringLiteral("-certificate.pem"));
    const QString key = dir_.filePath(name + QStringLiteral("-key.pem"));
    const QString both = dir_.filePath(name + QStringLiteral(".pem"));
    QFile certificateFile(certificate);
    QFile keyFile(key);
    if (!loopback::makeCertificate(name, certificate, key, &error_) ||
        !certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QFile bothFile(both);
    if (!bothFile.open(QIODevice::WriteOnly) ||
        bothFile.write(certificateFile.readAll() + keyFile.readAll()) < 0) {
        error_ = QStringLiteral("could not write ") + both;
        return QString();
    }
    return both;
}

// Connects under the account's own name, registers it, and with a certificate adds its
// fingerprint, each step waiting for NickServ's confirming notice; a failure leaves the reason in
// error_.
bool InspircdNetwork::registerAccount(const QByteArray& account, const QByteArray& password,
                                      const QString& clientCertificate) {
    RawIrcClient client;
    if (!client.connectAs(port_, account)) {
        error_ = QStringLiteral("could not connect to register ") + QString::fromUtf8(account);
        return false;
    }
    // True once a NOTICE from NickServ arrives whose text, parameter 1, contains the words, within
    // RawIrcClient::waitFor's time.
    const auto nickServSays = [&](const QByteArray& words) {
        return client
            .waitFor([&](const IrcMessage& m) {
                return m.command == "NOTICE" && m.nick() == "NickServ" &&
                       m.parameter(1).contains(words);
            })
            .has_value();
    };
    client.say("NickServ", "REGISTER " + password + ' ' + account + "@bingo.test");
    if (!nickServSays("is now registered")) {
        error_ = QStringLiteral("NickServ did not register %1:\n%2")
                     .arg(QString::fromUtf8(account), log());
        return false;
    }
    if (!clientCertificate.isEmpty()) {
        // The combined file holds the certificate before the key, so the first certificate read is
        // the client's.
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(clientCertificate);
        if (certificates.isEmpty()) {
            error_ = QStringLiteral("no certificate in ") + clientCertificate;
            return false;
        }
        // NickServ is given the lowercase hex SHA-256 of that certificate.
        const QByteArray fingerprint =
            certificates.first().digest(QCryptographicHash::Sha256).toHex();
        client.say("NickServ", "CERT ADD " + fingerprint);
        if (!nickServSays("Added fingerprint")) {
            error_ = QStringLiteral("NickServ did not add the certificate of %1:\n%2")
                         .arg(QString::fromUtf8(account), log());
            return false;
        }
    }
    client.close();
    return true;
}
