// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A desktop's secret store for one test: a private D-Bus session bus and Debian's
// gnome-keyring-daemon on it, with a home folder of their own. Nothing on the bus is started on
// demand, so without start() there is no keyring at all. use() points this process, and what it
// starts, at them: its home, its data and runtime folders and its session bus.
class SecretService {
public:
    SecretService();
    ~SecretService();
    SecretService(const SecretService&) = delete;
    SecretService& operator=(const SecretService&) = delete;

    // The bus alone; false, with error() saying why, on failure.
    bool startBus();
    // The keyring daemon, its login keyring made or unlocked with the password fed on its
    // standard input; locked when `unlocked` is false. Waits until it answers on the bus.
    bool start(bool unlocked = true);
    void stop();
    // Locks the login keyring over the bus, as the desktop does when the screen locks; no prompt
    // can unlock it again here.
    bool lock();
    void use() const;

    QString home() const { return home_.path(); }
    // Where the daemon keeps its encrypted keyrings.
    QString keyringFolder() const;
    QString error() const { return error_; }

private:
    QDBusConnection bus() const;
    bool serviceAnswers() const;

    QTemporaryDir home_;
    QProcess bus_;
    QProcess keyring_;
    QString address_;
    QString error_;
};
