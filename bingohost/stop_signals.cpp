// SPDX-License-Identifier: GPL-3.0-or-later
#include "stop_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The end the handler writes to; -1 while no StopSignals is alive.
volatile sig_atomic_t writeEnd = -1;

// Caught in the constructor, given back their default action in the destructor.
constexpr int kStopSignals[] = {SIGINT, SIGTERM};

} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    // Non-blocking, so the handler's write never waits and readSignals stops when the pair is
    // empty; close-on-exec, so no started program holds an end. Any early return leaves notifier_
    // null, which isValid reports.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, sockets_) != 0) {
        error_ = QStringLiteral("no socket pair for the stop signals: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Set before the handlers are installed, so a signal arriving in between has somewhere to go.
    writeEnd = sockets_[0];
    struct sigaction action {};
    action.sa_handler = &StopSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kStopSignals) {
        if (::sigaction(signalNumber, &action, nullptr) != 0) {
            error_ = QStringLiteral("cannot handle signal %1: %2")
                         .arg(signalNumber)
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
    }
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::readSignals);
}

// Handlers return to the default before the ends close, so afterwards SIGINT or SIGTERM ends the
// process as usual. Ends left at -1 are skipped.
StopSignals::~StopSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kStopSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    writeEnd = -1;
    for (int& socket : sockets_) {
        if (socket >= 0) {
            ::close(socket);
            socket = -1;
        }
    }
}

void StopSignals::handle(int signalNumber) {
    // errno is restored because write may change it under the interrupted code.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (writeEnd >= 0) {
        // Nothing to do if it fails: the pair is full of stop requests already.
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
    errno = savedErrno;
}

void StopSignals::readSignals() {
    unsigned char bytes[16];
    ssize_t count = 0;
    // Reads until the non-blocking end is empty, emitting once per byte: two presses give two
    // stopRequested.
    while ((count = ::read(sockets_[1], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            emit stopRequested(bytes[i]);
        }
    }
}
