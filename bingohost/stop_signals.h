// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT and SIGTERM turned into a Qt signal. A signal handler may do next to nothing safely, so
// it only writes the signal's number into one end of a socket pair; the event loop reads the
// other end and the stop happens there, where anything may be done. One at a time.
class StopSignals final : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // False when the socket pair or the handlers could not be set up; error() says why.
    bool isValid() const { return notifier_ != nullptr; }
    QString error() const { return error_; }

signals:
    void stopRequested(int signalNumber);

private:
    static void handle(int signalNumber);
    void readSignals();

    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    QString error_;
};
