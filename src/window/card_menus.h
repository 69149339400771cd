// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

class ChatStateLabel;
class Game;
class QAction;
class QMenu;
class QMenuBar;
class Speaker;
class SpeechMenu;
struct Settings;

// The menu bar's two menus, Options and Help, with every item by its name, and the IRC state in
// the bar's corner. Each item runs a command of the game, or of the window.
class CardMenus {
public:
    // Runs a command, then draws its outcome.
    using Acting = std::function<void(const std::function<void()>&)>;
    // The items that belong to the window rather than to the game.
    struct WindowCommands {
        std::function<void()> chatConnection;
        std::function<void()> keys;
    };

    // The speech items speak through speaker.
    CardMenus(QMenuBar* bar, Game& game, Speaker& speaker, Acting act, WindowCommands window);
    ~CardMenus();

    // An item by its name ("exit", "showCards2", "markInterval10", "zoom150", ...).
    QAction* action(const QString& name) const;
    // The items' captions and check marks that follow the settings.
    void sync(const Settings& settings);
    ChatStateLabel* chatState() const { return chatState_; }

private:
    QAction* add(QMenu* menu, const QString& name, const QString& caption,
                 std::function<void()> action, bool checkable = false);

    Game& game_;
    Acting act_;
    std::map<QString, QAction*> actions_;
    ChatStateLabel* chatState_ = nullptr;
    std::unique_ptr<SpeechMenu> speech_;
};
