// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the fixtures of real servers share (beside freePort() in free_port.h): certificates made for
// the loopback, and the unprivileged user a server runs as when the tests run as root.
namespace loopback {

// Whether something accepts connections on the port.
bool portAnswers(quint16 port);
// A self-signed certificate and its key for the common name, in PEM, valid two days; for
// 127.0.0.1 also named for the address. False, with error saying why, on failure.
bool makeCertificate(const QString& commonName, const QString& certificatePath,
                     const QString& keyPath, QString* error);
// Running as root, servers run as this user; false when the tests do not run as root.
bool runsAsRoot();
// Hands the folder and everything in it to the unprivileged user, so a server started as that
// user can write it. Does nothing when the tests do not run as root.
bool handToServerUser(const QString& folder, QString* error);
// The command and arguments that start program as the unprivileged user when running as root,
// as it is otherwise.
QStringList asServerUser(const QString& program, const QStringList& arguments);

} // namespace loopback
