// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class CardEditing;
class Model;
class Transcript;
class UserInterface;

// The smaller menu commands: cards shown, auto-mark speed, window title, the game editor's
// placeholder and the About box.
class MenuCommands {
public:
    static const QString kAboutTitle;

    MenuCommands(Model& model, CardEditing& editing, Transcript& transcript, UserInterface& ui)
        : model_(model), editing_(editing), transcript_(transcript), ui_(ui) {}

    void showCards(int i);
    void chooseMarkInterval(int i);
    void setWindowTitleFromHostBox();
    void editGames();
    void showAbout();

private:
    Model& model_;
    CardEditing& editing_;
    Transcript& transcript_;
    UserInterface& ui_;
};
