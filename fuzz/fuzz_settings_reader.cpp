// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a settings file: reading must neither crash nor hang; what is applied must keep
// the window on the screen and no taller than it, and the interval in 1..20; what is written
// back must read back to the same settings.
#include "fuzz_support.h"

#include "chatlink/chat_state.h"
#include "chatlink/transcript.h"
#include "play/apply_settings.h"
#include "play/calls.h"
#include "play/chat_session.h"
#include "play/game_state.h"
#include "play/settings.h"
#include "play/sound_cues.h"
#include "storage/settings_file.h"

#include <QBuffer>

namespace {
const QSize kScreen(28800, 16200);

StoredSettings read(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readSettings(buffer);
}

struct Started {
    Started()
        : session(nullptr, ui), transcript(chat, session.chat(), ui, QString()),
          cues(game, settings, nullptr),
          calls(game, settings, chat, session, transcript, ui, cues) {}
    QuietUi ui;
    GameState game;
    Settings settings;
    ChatState chat;
    ChatSession session;   // none: nothing is sent
    Transcript transcript; // never read here: no call is made
    SoundCues cues;        // silent
    Calls calls;
};

bool sameSettings(const Settings& a, const Settings& b) {
    return a.window.top == b.window.top && a.window.left == b.window.left &&
           a.window.height == b.window.height && a.window.caption == b.window.caption &&
           a.markerColourText == b.markerColourText && a.lineColourText == b.lineColourText &&
           a.bingoAutoCall.on == b.bingoAutoCall.on &&
           a.jackpotAutoCall.on == b.jackpotAutoCall.on && a.markInterval == b.markInterval;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const StoredSettings s = read(fuzzBytes(data, size));
    // Reading stops at the first failure, so nothing is read past a setting that is missing
    // (the title alone may be missing because it was blank).
    const bool present[] = {s.top.has_value(),
                            s.left.has_value(),
                            s.height.has_value(),
                            s.markerColour.has_value(),
                            s.lineColour.has_value(),
                            s.bingoAutoCall.has_value(),
                            s.jackpotAutoCall.has_value(),
                            s.markInterval.has_value()};
    for (std::size_t i = 1; i < std::size(present); ++i) {
        FUZZ_CHECK(!present[i] || present[i - 1]);
    }
    FUZZ_CHECK(!s.title || s.height);
    if (s.title) {
        FUZZ_CHECK(s.title->count(u' ') < s.title->size());
        for (QChar c : *s.title) {
            FUZZ_CHECK(c.category() != QChar::Other_Control &&
                       c.category() != QChar::Separator_Line &&
                       c.category() != QChar::Separator_Paragraph);
        }
    }

    Started first;
    applySettings(s, first.settings, first.calls, kScreen);
    FUZZ_CHECK(first.settings.markInterval >= 1 && first.settings.markInterval <= 20);
    FUZZ_CHECK(first.settings.window.height >= kWindowHeights.front() &&
               first.settings.window.height <= kScreen.height());
    FUZZ_CHECK(first.settings.window.top.has_value() == first.settings.window.left.has_value());
    if (first.settings.window.top) {
        FUZZ_CHECK(*first.settings.window.top >= 0 &&
                   *first.settings.window.top <= kScreen.height() - 1000);
        FUZZ_CHECK(*first.settings.window.left >= 0 &&
                   *first.settings.window.left <= kScreen.width() - 1000);
    }

    // Written as closing writes it, the file must give the same settings at the next start.
    Started second;
    applySettings(read(settingsBytes(settingsToStore(first.settings))), second.settings,
                  second.calls, kScreen);
    if (!first.settings.window.top) {
        second.settings.window.top.reset(); // the system's placement is written as 0, 0
        second.settings.window.left.reset();
    }
    FUZZ_CHECK(sameSettings(first.settings, second.settings));
    return 0;
}
