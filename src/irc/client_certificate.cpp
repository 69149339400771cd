// SPDX-License-Identifier: GPL-3.0-or-later
#include "client_certificate.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

namespace {

// A certificate and key are a few kilobytes; anything much larger is not one.
constexpr qint64 kMaxFileBytes = 1 << 20;

} // namespace

std::optional<ClientCertificate> ClientCertificate::read(const QString& path, QString* error) {
    const auto fail = [&](const QString& why) -> std::optional<ClientCertificate> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    QFile file(path);
    // Only a regular file: a pipe or a device could block for ever.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > kMaxFileBytes ||
        !file.open(QIODevice::ReadOnly)) {
        return fail(QObject::tr("The client certificate %1 cannot be read.").arg(path));
    }
    const QByteArray pem = file.readAll();
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(pem, QSsl::Pem);
    if (certificates.isEmpty()) {
        return fail(QObject::tr("%1 holds no certificate in PEM form.").arg(path));
    }
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec}) {
        const QSslKey key(pem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull()) {
            return ClientCertificate{certificates.first(), key};
        }
    }
    return fail(QObject::tr("%1 holds no private key, or one protected by a passphrase: put the "
                            "certificate and its unencrypted key in one PEM file.")
                    .arg(path));
}
