// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QLabel>

class IrcConnection;
class QMenuBar;

// The IRC connection's state at the right of the menu bar: a coloured dot, the channel or what
// the connection is doing, and the nick, with the details in its tooltip. Hidden without IRC.
class ChatStateLabel final : public QLabel {
public:
    explicit ChatStateLabel(QMenuBar* menuBar);

    // The connection to show; null hides the label. The connection must outlive the label.
    void follow(IrcConnection* connection);
    // Draws the state as it is now, in the room the menus leave.
    void refresh();
    // Draws it at the next turn of the event loop, once however often it is asked before: a
    // server can rename the card thousands of times in one read, and each drawing costs a layout
    // of the menu bar.
    void refreshSoon();
    void setZoom(int percent, qreal logicalDpi);

private:
    QMenuBar* menuBar_;
    IrcConnection* connection_ = nullptr;
    QFont font_; // at 100 %
    bool refreshDue_ = false;
};
