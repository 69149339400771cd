// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A small IRC network for one test: Debian's inspircd with its IRCv3 modules, and Debian's
// atheme-services linked to it for accounts (NickServ) and logins (SASL), each with a
// configuration of its own in a temporary folder, on free loopback ports; killed when the
// fixture goes. Nothing of it reaches beyond the loopback.
class InspircdNetwork {
public:
    struct Options {
        bool secure = false; // also listen with TLS, on a certificate made for 127.0.0.1
    };

    InspircdNetwork() : InspircdNetwork(Options{}) {}
    explicit InspircdNetwork(const Options& options);
    ~InspircdNetwork();
    InspircdNetwork(const InspircdNetwork&) = delete;
    InspircdNetwork& operator=(const InspircdNetwork&) = delete;

    // Starts the server and the services and waits until the services have linked to it. False,
    // with error() saying why, on failure.
    bool start();
    void stop();
    // The IRC server alone, as in its restart: the ports stay, and the services link again by
    // themselves once it is back; startServer waits for that.
    void stopServer();
    bool startServer();

    quint16 port() const { return port_; }
    quint16 securePort() const { return securePort_; }
    // The server's TLS certificate (PEM), for a client that is to trust it.
    QString certificatePath() const;
    QString error() const { return error_; }
    // What the server and the services wrote, for a test that failed.
    QString log() const;

    // Registers an account with NickServ through a client of its own, which takes the account's
    // name as its nick and leaves again. With a client certificate (a PEM file), the
    // certificate's fingerprint is added to the account, for logins with it.
    bool registerAccount(const QByteArray& account, const QByteArray& password,
                         const QString& clientCertificate = QString());
    // A new client certificate with its key, in one PEM file in the network's folder; its path,
    // or empty on failure.
    QString makeClientCertificate(const QString& name);

private:
    bool writeConfigurations();
    bool startServices();
    bool waitForServicesLinked(int links);

    Options options_;
    QTemporaryDir dir_;
    QProcess server_;
    QProcess services_;
    quint16 port_ = 0;
    quint16 securePort_ = 0;
    quint16 linkPort_ = 0;
    QString error_;
    QByteArray serverLog_;
    QByteArray servicesLog_;
};
