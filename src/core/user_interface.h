// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

// A button a notice offers beside its OK, and what a click on it does. No caption, no button.
struct NoticeAction {
    QString caption;
    std::function<void()> run;
};

// Everything the core asks of the screen and the process. The window implements it with Qt;
// tests hand in a fake that records what was shown and answers as told.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // An OK message box. Lines in text are joined by a single carriage return.
    virtual void showMessage(const QString& text, const QString& title) = 0;
    // A message that does not wait for the player: the window shows it in a box of its own,
    // titled with the application's title, and goes on at once.
    virtual void showNotice(const QString& text, const NoticeAction& action = {}) = 0;
    // A Yes/No box with the stop icon and No as the default button; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
    virtual void focusHostBox() = 0;
    // The game changed by itself, at a wake-up of one of its timers: the window draws it.
    virtual void showChanges() = 0;
    // A message box, a question or a dialog is open and waits for the player.
    virtual bool boxOpen() const = 0;
    // A call that held the window has just returned. Clicks and keys the player gave until now
    // reached a window that could not answer: when they are delivered they are dropped, not run.
    virtual void dropInputGivenUntilNow() = 0;
    virtual void hideWindow() = 0;
    // Ends the process at once; the real one never returns.
    virtual void endProcess() = 0;
};
