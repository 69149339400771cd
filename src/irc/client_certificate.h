// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <optional>

// A client certificate and its private key, as a TLS connection presents them: the login to an
// account with SASL EXTERNAL, for a network that knows the certificate.
struct ClientCertificate {
    QSslCertificate certificate;
    QSslKey key;

    // Reads a PEM file that holds the certificate and its unencrypted key (RSA or EC). Nothing
    // comes back when it cannot be used, and error says why in plain words.
    static std::optional<ClientCertificate> read(const QString& path, QString* error = nullptr);
};
