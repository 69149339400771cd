// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class AutoMark;
class CardEditing;
class Transcript;
class UserInterface;
struct ChatState;
struct Settings;

// The smaller menu commands: cards shown, auto-mark speed, window title, the game editor's
// placeholder and the About box.
class MenuCommands {
public:
    static const QString kAboutTitle;

    MenuCommands(Settings& settings, const ChatState& chat, CardEditing& editing,
                 AutoMark& autoMark, Transcript& transcript, UserInterface& ui)
        : settings_(settings), chat_(chat), editing_(editing), autoMark_(autoMark),
          transcript_(transcript), ui_(ui) {}

    void showCards(int i);
    void chooseMarkInterval(int i);
    void setWindowTitleFromHostBox();
    void editGames();
    void showAbout();

private:
    Settings& settings_;
    const ChatState& chat_;
    CardEditing& editing_;
    AutoMark& autoMark_;
    Transcript& transcript_;
    UserInterface& ui_;
};
