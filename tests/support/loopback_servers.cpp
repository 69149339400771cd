// SPDX-License-Identifier: GPL-3.0-or-later
#include "loopback_servers.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace loopback {

namespace {
// How long openssl may take to make a 2048-bit RSA key and sign the certificate before the attempt
// counts as failed.
constexpr int kOpensslTimeoutMs = 15000;
} // namespace

bool portAnswers(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    const bool connected = socket.waitForConnected(200);
    socket.abort();
    return connected;
}

bool makeCertificate(const QString& commonName, const QString& certificatePath,
                     const QString& keyPath, QString* error) {
    QStringList arguments = {
        QStringLiteral("req"),      QStringLiteral("-x509"),  QStringLiteral("-newkey"),
        QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
        QStringLiteral("2"),        QStringLiteral("-subj"),  QStringLiteral("/CN=") + commonName};
    // Only the loopback address gets a subjectAltName, naming both the IP and localhost, so TLS
    // clients that match the host against the SAN accept it. Other common names get the subject
    // alone.
    if (commonName == u"127.0.0.1") {
        arguments << QStringLiteral("-addext")
                  << QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost");
    }
    arguments << QStringLiteral("-keyout") << keyPath << QStringLiteral("-out") << certificatePath;
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    // A timeout and a nonzero exit both end here. After a timeout, the error holds whatever
    // openssl had written to stderr by then.
    if (!openssl.waitForFinished(kOpensslTimeoutMs) || openssl.exitCode() != 0) {
        *error = QStringLiteral("openssl could not make a certificate: ") +
                 QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    return true;
}

bool runsAsRoot() {
    return ::geteuid() == 0;
}

bool handToServerUser(const QString& folder, QString* error) {
    if (!runsAsRoot()) {
        return true;
    }
    const passwd* user = ::getpwnam("nobody");
    const group* group = ::getgrnam("nogroup");
    if (!user || !group) {
        *error = QStringLiteral("running as root, but there is no user nobody / group nogroup");
        return false;
    }
    // The folder comes first, then every entry below it, hidden ones included, found recursively.
    // chown goes one path at a time and stops at the first failure, so paths handed over before it
    // stay with nobody.
    QStringList paths = {folder};
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        paths << it.next();
    }
    for (const QString& path : paths) {
        if (::chown(QFile::encodeName(path).constData(), user->pw_uid, group->gr_gid) != 0) {
            *error = QStringLiteral("could not hand %1 to nobody").arg(path);
            return false;
        }
    }
    return true;
}

QStringList asServerUser(const QString& program, const QStringList& arguments) {
    if (!runsAsRoot()) {
        return QStringList{program} + arguments;
    }
    // setpriv sets the real and effective user and group to nobody/nogroup and clears the
    // supplementary groups before running the program. For example, as root asServerUser("ngircd",
    // {"-n"}) gives setpriv --reuid=nobody --regid=nogroup --clear-groups ngircd -n; otherwise it
    // gives ngircd -n.
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=nobody"),
                       QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                       program} +
           arguments;
}

} // namespace loopback
