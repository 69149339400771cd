// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real IRC server for one test: Debian's ngircd with a configuration of its own, on a free
// loopback port, killed when the fixture goes. Nothing of it reaches beyond the loopback.
class NgircdServer {
public:
    struct Options {
        QString password;    // the server asks every client for it when not empty
        bool secure = false; // also listen with TLS, on a certificate made for 127.0.0.1
        // Lifts the server's limit of five connections from one address, for a crowd of players.
        bool manyClients = false;
    };

    NgircdServer() : NgircdServer(Options{}) {}
    explicit NgircdServer(const Options& options);
    ~NgircdServer();
    NgircdServer(const NgircdServer&) = delete;
    NgircdServer& operator=(const NgircdServer&) = delete;

    // Starts the server and waits until its port answers. The port stays the same across a stop
    // and a start, as after a real server's restart. False, with error() saying why, on failure.
    bool start();
    void stop();
    bool isRunning() const;

    quint16 port() const { return port_; }
    quint16 securePort() const { return securePort_; }
    // The TLS certificate's file (PEM), for a client that is to trust it.
    QString certificatePath() const;
    QString error() const { return error_; }
    // What the server wrote, for a test that failed.
    QString log() const;

private:
    bool writeConfiguration();
    bool makeCertificate();

    Options options_;
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    quint16 securePort_ = 0;
    QString error_;
    QByteArray log_;
};
