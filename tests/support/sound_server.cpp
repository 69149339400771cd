// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_server.h"

#include "child_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

namespace {
// Bounds both the wait for the program to launch and the later wait for its socket, so start() can
// take up to about twice this before it gives up.
constexpr int kStartTimeoutMs = 15000;
} // namespace

// Home, runtime and config folders all point at the temporary folder, so the server's socket and
// files stay apart from the user's and from other tests.
SoundServer::SoundServer() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.path());
    // No session bus: it would only be asked about other sound servers.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    endWithThisProcess(process_);
}

// Killed rather than asked to stop; the wait lets it end before the member folder is removed,
// which happens after this body runs.
SoundServer::~SoundServer() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

bool SoundServer::start() {
    // The same path is handed to the native protocol module below, probed here, and rebuilt by
    // use(), so all three must stay in step.
    const QString socket = dir_.filePath(QStringLiteral("native"));
    process_.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
         QStringLiteral("--disallow-module-loading"),
         QStringLiteral("--load=module-null-sink sink_name=heard_by_no_one"),
         QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    // Only says the program was launched; whether it listens yet is found by the probe loop below.
    if (!process_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("pulseaudio did not start (scripts/setup.sh --tests installs "
                                "it): ") +
                 process_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kStartTimeoutMs);
    // Each try waits up to 200 ms for a connection, then sleeps 50 ms; a server that has exited
    // ends the loop at once instead of waiting out the whole deadline.
    while (!deadline.hasExpired()) {
        QLocalSocket probe;
        probe.connectToServer(socket);
        if (probe.waitForConnected(200)) {
            return true;
        }
        if (process_.state() == QProcess::NotRunning) {
            break;
        }
        QThread::msleep(50);
    }
    // Reached both on the deadline and when the server exited before listening.
    error_ = QStringLiteral("pulseaudio never listened on ") + socket;
    return false;
}

void SoundServer::use() const {
    // The "unix:" prefix marks a socket path; encodeName turns it into the local file name bytes
    // the variable needs.
    qputenv("PULSE_SERVER",
            QFile::encodeName(QStringLiteral("unix:") + dir_.filePath(QStringLiteral("native"))));
}

void SoundServer::useNone() {
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
}
