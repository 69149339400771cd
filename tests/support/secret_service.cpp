// SPDX-License-Identifier: GPL-3.0-or-later
#include "secret_service.h"

#include "child_process.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// The limit for each wait in this file: a process starting, the bus coming up, and the keyring's
// name appearing on or vanishing from the bus.
constexpr int kStartTimeoutMs = 15000;
const QString kService = QStringLiteral("org.freedesktop.secrets");
// The fixture's own connection to the bus, apart from the one the code under test makes.
const QString kConnectionName = QStringLiteral("secret service fixture");

// A session bus as Debian's, less the services it starts on demand.
constexpr char kBusConfiguration[] = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Polls every 50 ms with a blocking sleep, so no events are processed in between, and ready must
// not depend on the event loop.
template <typename Ready> bool waitUntil(Ready ready) {
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired()) {
        if (ready()) {
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

} // namespace

// Builds a private home with data, config and runtime folders and points both child processes'
// environments at it, along with the private bus address. The bus and the keyring then work only
// inside the temporary home.
SecretService::SecretService() {
    for (const char* folder : {"data", "config", "runtime"}) {
        QDir(home_.path()).mkpath(QString::fromLatin1(folder));
    }
    // The XDG base directory rules require the runtime folder to be accessible by its owner alone,
    // that is 0700.
    QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    address_ = QStringLiteral("unix:path=") + home_.filePath(QStringLiteral("runtime/bus"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       home_.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    // Without DISPLAY the keyring has no screen on which to open a prompt.
    environment.remove(QStringLiteral("DISPLAY"));
    bus_.setProcessEnvironment(environment);
    keyring_.setProcessEnvironment(environment);
    // It warns of every prompt it cannot show: the tests lock it on purpose.
    keyring_.setStandardOutputFile(QProcess::nullDevice());
    keyring_.setStandardErrorFile(QProcess::nullDevice());
    endWithThisProcess(bus_);
    endWithThisProcess(keyring_);
}

SecretService::~SecretService() {
    stop();
    // The fixture's named connection is closed before the bus goes away. stop() runs first because
    // it still uses the bus to see the service vanish.
    QDBusConnection::disconnectFromBus(kConnectionName);
    bus_.kill();
    bus_.waitForFinished(5000);
}

// Copies the fixture's variables into this test process, so code under test that reads them finds
// the private home and bus. DISPLAY is removed here as well.
void SecretService::use() const {
    const QProcessEnvironment environment = bus_.processEnvironment();
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR",
                             "DBUS_SESSION_BUS_ADDRESS"}) {
        qputenv(name, environment.value(QString::fromLatin1(name)).toLocal8Bit());
    }
    qunsetenv("DISPLAY");
}

QString SecretService::keyringFolder() const {
    return home_.filePath(QStringLiteral("data/keyrings"));
}

bool SecretService::startBus() {
    // The bus is started once and keeps running while the keyring stops and starts, so start can
    // be called again after stop.
    if (bus_.state() != QProcess::NotRunning) {
        return true;
    }
    const QString configuration = home_.filePath(QStringLiteral("bus.conf"));
    const QString socket = home_.filePath(QStringLiteral("runtime/bus"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QString::fromLatin1(kBusConfiguration).arg(socket).toUtf8()) < 0) {
        error_ = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    file.close();
    bus_.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + configuration});
    // The daemon having started is not enough, since its socket may not be listening yet.
    // Connecting is retried until it succeeds or the time runs out.
    if (!bus_.waitForStarted(kStartTimeoutMs) || !waitUntil([&] { return bus().isConnected(); })) {
        error_ =
            QStringLiteral("dbus-daemon did not start (scripts/setup.sh --tests installs it): ") +
            bus_.errorString();
        return false;
    }
    return true;
}

bool SecretService::start(bool unlocked) {
    if (!startBus()) {
        return false;
    }
    QStringList arguments{QStringLiteral("--foreground"), QStringLiteral("--components=secrets")};
    if (unlocked) {
        // With --unlock the daemon reads a password from its stdin and unlocks the keyring with
        // it. stdin is closed afterwards whether or not unlocking was asked for, which ends that
        // input.
        arguments << QStringLiteral("--unlock");
    }
    keyring_.start(QStringLiteral("gnome-keyring-daemon"), arguments);
    if (!keyring_.waitForStarted(kStartTimeoutMs)) {
        error_ = QStringLiteral("gnome-keyring-daemon did not start (scripts/setup.sh --tests "
                                "installs it): ") +
                 keyring_.errorString();
        return false;
    }
    if (unlocked) {
        keyring_.write("the test's own login password");
        keyring_.waitForBytesWritten(kStartTimeoutMs);
    }
    keyring_.closeWriteChannel();
    // A running process may not have taken its name on the bus yet. The wait ends once
    // org.freedesktop.secrets has an owner.
    if (!waitUntil([&] { return serviceAnswers(); })) {
        error_ = QStringLiteral("gnome-keyring-daemon never answered on the bus");
        return false;
    }
    return true;
}

void SecretService::stop() {
    if (keyring_.state() == QProcess::NotRunning) {
        return;
    }
    keyring_.terminate();
    if (!keyring_.waitForFinished(5000)) {
        keyring_.kill();
        keyring_.waitForFinished(5000);
    }
    // Waits until the name is gone from the bus, so the next start cannot mistake the old daemon
    // for the new one. A timeout here is ignored.
    static_cast<void>(waitUntil([&] { return !serviceAnswers(); }));
}

bool SecretService::lock() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
    // Lock takes a list of object paths, and only the login collection is passed. Any reply other
    // than a ReplyMessage counts as failure, and the bus's error message is kept.
    call << QVariant::fromValue(QList<QDBusObjectPath>{
        QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
    const QDBusMessage reply = bus().call(call);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        error_ = reply.errorMessage();
        return false;
    }
    return true;
}

QDBusConnection SecretService::bus() const {
    // connectToBus with a name already in use returns the connection kept under that name, so
    // repeated calls share one connection.
    QDBusConnection connection = QDBusConnection::connectToBus(address_, kConnectionName);
    if (!connection.isConnected()) {
        // Kept by its name even when it failed: the next try must make a new one.
        QDBusConnection::disconnectFromBus(kConnectionName);
    }
    return connection;
}

bool SecretService::serviceAnswers() const {
    const QDBusConnection connection = bus();
    // isServiceRegistered asks the bus daemon whether the name currently has an owner.
    return connection.isConnected() && connection.interface()->isServiceRegistered(kService);
}
