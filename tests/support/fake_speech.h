// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/speech.h"

#include <QStringList>

// Writes down what the core asks to be said, in order, and how often it asked for silence.
class FakeSpeech final : public SpeechOutput {
public:
    void say(const QStringList& phrases) override { said.append(phrases); }
    void silence() override { ++silenced; }

    // What each call of say() handed in.
    QList<QStringList> said;
    int silenced = 0;
};
