// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_menus.h"

#include "chat_state_label.h"
#include "play/captions.h"
#include "play/game.h"
#include "speech_menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Every item is recorded under its name for action() and sync. A later add with the same name
// replaces the earlier entry. A null action leaves the item as a caption that does nothing.
QAction* CardMenus::add(QMenu* menu, const QString& name, const QString& caption,
                        std::function<void()> action, bool checkable) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(checkable);
    if (action) {
        // Each action runs through act_, with the item as the connection's context, so the
        // connection ends with the item.
        QObject::connect(item, &QAction::triggered, item, [this, action] { act_(action); });
    }
    actions_[name] = item;
    return item;
}

CardMenus::CardMenus(QMenuBar* bar, Game& game, Speaker& speaker, Acting act, WindowCommands window)
    : game_(game), act_(std::move(act)) {
    // Alt+O and Alt+H open the menus; the captions read "Options" and "Help".
    QMenu* options = bar->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("optionsMenu"));
    add(options, QStringLiteral("exit"), QStringLiteral("Exit"), [this] { game_.exitCommand(); });

    QMenu* shown = options->addMenu(QStringLiteral("Number of Cards to Display"));
    shown->setObjectName(QStringLiteral("cardsShownMenu"));
    // This item has no action: it is a note shown in the menu.
    add(shown, QStringLiteral("hiddenCardsNote"), QStringLiteral("This deselects all hidden cards"),
        nullptr);
    for (int i = 1; i <= 4; ++i) {
        // Item i is captioned with 2i cards but passes i to showCards; for example, the "8" item
        // calls showCards(4).
        add(shown, QStringLiteral("showCards%1").arg(i), QStringLiteral("        %1").arg(2 * i),
            [this, i] { game_.showCards(i); });
    }

    QMenu* cards = options->addMenu(QStringLiteral("Cards"));
    cards->setObjectName(QStringLiteral("cardsMenu"));
    add(cards, QStringLiteral("newCards"), QStringLiteral("New Cards"),
        [this] { game_.drawNewCards(); });
    QMenu* save = cards->addMenu(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("saveMenu"));
    QMenu* restore = cards->addMenu(QStringLiteral("Restore"));
    restore->setObjectName(QStringLiteral("restoreMenu"));
    for (int i = 1; i <= 9; ++i) {
        // The ninth item of each menu stands for all cards.
        const QString caption =
            i == 9 ? QStringLiteral("All Cards") : QStringLiteral("Card %1").arg(i);
        add(save, QStringLiteral("saveCard%1").arg(i), caption, [this, i] { game_.saveCards(i); });
        add(restore, QStringLiteral("restoreCard%1").arg(i),
            i == 5 ? QStringLiteral("card 5") : caption, [this, i] { game_.restoreCards(i); });
    }

    QMenu* personalize = options->addMenu(QStringLiteral("Personalize"));
    personalize->setObjectName(QStringLiteral("personalizeMenu"));
    add(personalize, QStringLiteral("markerColours"), QStringLiteral("Marker Colours"),
        [this] { game_.startColourPicking(); });
    add(personalize, QStringLiteral("windowTitle"),
        QStringLiteral("Window Title (Enter your name in the host box and click here "
                       "again)"),
        [this] { game_.setWindowTitleFromHostBox(); });

    QMenu* autoCalls = options->addMenu(QStringLiteral("Auto Calls"));
    autoCalls->setObjectName(QStringLiteral("autoCallsMenu"));
    // The caption starts empty; sync fills it from autoCallCaption and the setting.
    add(
        autoCalls, QStringLiteral("bingoAutoCall"), QString(),
        [this] { game_.toggleBingoAutoCall(); }, true);
    add(
        autoCalls, QStringLiteral("jackpotAutoCall"), QString(),
        [this] { game_.toggleJackpotAutoCall(); }, true);
    add(autoCalls, QStringLiteral("bothOff"), QStringLiteral("Both Off"),
        [this] { game_.switchAutoCallsOff(); });
    add(autoCalls, QStringLiteral("bothOn"), QStringLiteral("Both ON"),
        [this] { game_.switchAutoCallsOn(); });
    add(autoCalls, QStringLiteral("editGames"), QStringLiteral("Add / Edit Games"),
        [this] { game_.editGames(); });

    QMenu* interval = options->addMenu(QStringLiteral("AutoMark Interval"));
    interval->setObjectName(QStringLiteral("intervalMenu"));
    // Twenty checkable items, of which sync ticks the one matching the setting.
    for (int i = 1; i <= 20; ++i) {
        add(
            interval, QStringLiteral("markInterval%1").arg(i), markIntervalCaption(i),
            [this, i] { game_.chooseMarkInterval(i); }, true);
    }

    add(options, QStringLiteral("newGame"), QStringLiteral("Clear All Marks - New Game"),
        [this] { game_.startNewGame(); });
    add(options, QStringLiteral("chatConnection"), QStringLiteral("Chat Connection..."),
        window.chatConnection);
    add(
        options, QStringLiteral("showCalledNumbers"), QStringLiteral("Show Called Numbers"),
        [this] { game_.toggleShowCalledNumbers(); }, true);
    add(
        options, QStringLiteral("checkBeforeHandClaim"),
        QStringLiteral("Check Before a Hand Claim"), [this] { game_.toggleCheckBeforeHandClaim(); },
        true);
    add(
        options, QStringLiteral("registerAgainAtEachNewGame"),
        QStringLiteral("Register Again at Each New Game"),
        [this] { game_.toggleRegisterAgainAtEachNewGame(); }, true);
    QMenu* zoom = options->addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("zoomMenu"));
    for (int percent : kZoomPercents) {
        QAction* item = add(
            zoom, QStringLiteral("zoom%1").arg(percent), QStringLiteral("%1 %").arg(percent),
            [this, percent] { game_.chooseZoom(percent); }, true);
        if (percent == 100) {
            // Only the 100 % item has a shortcut.
            item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
        }
    }
    add(
        options, QStringLiteral("sounds"), QStringLiteral("Sounds"),
        [this] { game_.toggleSounds(); }, true);
    // SpeechMenu adds its items through add, so they are recorded in actions_ and run through act_
    // like the rest, in the Options menu after Sounds.
    speech_ = std::make_unique<SpeechMenu>(
        options, speaker, game_,
        [this](QMenu* menu, const QString& name, const QString& caption,
               std::function<void()> action,
               bool checkable) { return add(menu, name, caption, std::move(action), checkable); });

    chatState_ = new ChatStateLabel(bar);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    add(help, QStringLiteral("about"), QStringLiteral("About"), [this] { game_.showAbout(); });
    add(help, QStringLiteral("keys"), QStringLiteral("Keys"), window.keys);
}

// The destructor is defined here, where SpeechMenu is a complete type, as unique_ptr needs in
// order to delete it.
CardMenus::~CardMenus() = default;

// Returns null for a name never added.
QAction* CardMenus::action(const QString& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// syncItem uses the action without a null check, so every name it is given must be one the
// constructor added.
void CardMenus::sync(const Settings& settings) {
    auto syncItem = [this](const QString& name, const QString& caption, bool checked) {
        QAction* action = this->action(name);
        // Text and check state change only when they differ. setChecked emits toggled, not
        // triggered, so syncing never runs a game action.
        if (action->text() != caption) {
            action->setText(caption);
        }
        if (action->isChecked() != checked) {
            action->setChecked(checked);
        }
    };
    syncItem(QStringLiteral("bingoAutoCall"),
             autoCallCaption(ClaimKind::Bingo, settings.bingoAutoCall), settings.bingoAutoCall.on);
    syncItem(QStringLiteral("jackpotAutoCall"),
             autoCallCaption(ClaimKind::Jackpot, settings.jackpotAutoCall),
             settings.jackpotAutoCall.on);
    // At most one interval is ticked; none is ticked if the setting is outside 1 to 20.
    for (int i = 1; i <= 20; ++i) {
        syncItem(QStringLiteral("markInterval%1").arg(i), markIntervalCaption(i),
                 i == settings.markInterval);
    }
    syncItem(QStringLiteral("showCalledNumbers"), QStringLiteral("Show Called Numbers"),
             settings.showCalledNumbers);
    syncItem(QStringLiteral("checkBeforeHandClaim"), QStringLiteral("Check Before a Hand Claim"),
             settings.checkBeforeHandClaim);
    syncItem(QStringLiteral("registerAgainAtEachNewGame"),
             QStringLiteral("Register Again at Each New Game"),
             settings.registerAgainAtEachNewGame);
    syncItem(QStringLiteral("sounds"), QStringLiteral("Sounds"), settings.sounds);
    speech_->sync(settings);
    // Only the item equal to zoomPercent is ticked; the zoom items have no captions to refresh.
    for (int percent : kZoomPercents) {
        QAction* item = action(QStringLiteral("zoom%1").arg(percent));
        if (item->isChecked() != (percent == settings.zoomPercent)) {
            item->setChecked(percent == settings.zoomPercent);
        }
    }
}
