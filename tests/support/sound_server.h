// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A sound device for one test: Debian's PulseAudio with a null sink, which plays in real time and
// is heard by no one, on a socket of its own. use() points this process at it; it must come
// before the process first looks for sound devices, as Qt looks only once.
class SoundServer {
public:
    SoundServer();
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // False, with error() saying why, when it did not start.
    bool start();
    void use() const;
    // Points this process at a socket where no server listens: no sound device at all.
    static void useNone();

    QString error() const { return error_; }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString error_;
};
