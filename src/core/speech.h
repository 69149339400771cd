// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Says short phrases aloud, one after another. The window speaks through the desktop's speech
// engine; tests may listen in. Saying never fails and never waits: without an engine or a sound
// device nothing is heard.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Said in their order once what is being said has ended. Only the newest phrases wait: they
    // take the place of any still waiting, so a backlog never builds up behind a slow voice.
    virtual void say(const QStringList& phrases) = 0;
    // Stops at once and forgets what waits.
    virtual void silence() = 0;
};
