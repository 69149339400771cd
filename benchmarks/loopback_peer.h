// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// A server of a benchmark's own on the loopback, in plain sockets so that a thread of its own can
// write to the card while the card's event loop runs.

// Listens on a free loopback port: the socket, or -1 (said on stderr); port is set.
inline int listenOnLoopback(quint16& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("listen");
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// Writes all bytes, waiting while the peer reads; false once the peer is gone.
inline bool writeAll(int fd, const QByteArray& bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
        if (written <= 0) {
            return false;
        }
        at += written;
    }
    return true;
}
