// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class Game;
class QAction;
class QMenu;
class Speaker;
struct Settings;

// The items of the Options menu that say the calls aloud: Speak the Calls, and the voice, rate
// and volume it speaks with. Without an engine or a sound device they are disabled, with the
// reason as their tooltip. The speaker follows the settings at every sync.
class SpeechMenu {
public:
    // Adds a named item to a menu, as the window adds all of its items.
    using AddItem = std::function<QAction*(QMenu* menu, const QString& name, const QString& caption,
                                           std::function<void()> action, bool checkable)>;

    SpeechMenu(QMenu* options, Speaker& speaker, Game& game, const AddItem& addItem);

    void sync(const Settings& settings);

private:
    Speaker& speaker_;
    QAction* speakCalls_ = nullptr;
    QMenu* voices_ = nullptr;
    QMenu* rates_ = nullptr;
    QMenu* volumes_ = nullptr;
    // What the speaker was last given; nothing until the first sync.
    QString voice_;
    int rate_ = -1000;
    int volume_ = -1;
};
