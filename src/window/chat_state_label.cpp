// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_state_label.h"

#include "irc/irc_connection.h"
#include "zoom.h"

#include <QMenuBar>
#include <QTimer>
#include <algorithm>

// The label is a child of the menu bar and also its top-right corner widget. It stays hidden until
// follow gets a connection. font_ keeps the 9-pixel font as the unzoomed base that setZoom scales.
ChatStateLabel::ChatStateLabel(QMenuBar* menuBar) : QLabel(menuBar), menuBar_(menuBar) {
    setObjectName(QStringLiteral("chatStateLabel"));
    setContentsMargins(2, 0, 4, 0);
    font_ = font();
    font_.setPixelSize(9);
    setFont(font_);
    hide();
    menuBar_->setCornerWidget(this, Qt::TopRightCorner);
}

// With a null connection refresh returns at once, so the hidden label keeps whatever text it had.
void ChatStateLabel::follow(IrcConnection* connection) {
    connection_ = connection;
    if (!connection_) {
        hide();
        return;
    }
    // Drawn once a read is done: a storm of kicks changes the state twice a line.
    connect(connection_, &IrcConnection::stateChanged, this, &ChatStateLabel::refreshSoon);
    show();
    refresh();
}

void ChatStateLabel::setZoom(int percent, qreal logicalDpi) {
    // Always scaled from font_, not from the current font, so zooming twice does not compound.
    setFont(zoomedFont(font_, percent, logicalDpi));
    refresh();
}

void ChatStateLabel::refreshSoon() {
    if (refreshDue_) {
        return;
    }
    refreshDue_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshDue_ = false;
        refresh();
    });
}

void ChatStateLabel::refresh() {
    if (!connection_) {
        return;
    }
    const IrcConnection& chat = *connection_;
    const QString server = chat.serverName();
    QString text;
    QString colour;
    QString details;
    // Each case sets the short text (also the accessible name), the dot colour and the tooltip.
    // Connecting and Connected read alike to the player.
    switch (chat.state()) {
    case IrcConnection::State::Joined:
        text = QStringLiteral("%1 in %2").arg(chat.nick(), chat.channel());
        colour = QStringLiteral("#006000");
        details = QStringLiteral("In %1 on %2 as %3.").arg(chat.channel(), server, chat.nick());
        break;
    case IrcConnection::State::Connecting:
    case IrcConnection::State::Connected:
        text = QStringLiteral("Connecting...");
        colour = QStringLiteral("#806000");
        details = QStringLiteral("Connecting to %1, to join %2 as %3.")
                      .arg(server, chat.channel(), chat.nick());
        break;
    case IrcConnection::State::Disconnected:
        text = QStringLiteral("Not connected");
        colour = QStringLiteral("#a00000");
        details = chat.lastProblem().isEmpty() ? QStringLiteral("Not connected to %1.").arg(server)
                                               : chat.lastProblem();
        break;
    }
    // The corner has the room the menus leave, and the height of the menu bar: two small lines,
    // cut short when a channel or nick is long.
    int menusEnd = 0;
    // menusEnd is the rightmost pixel any menu title reaches. For example, a bar 400 pixels wide
    // with menus ending at 150 gives max(30, 400 - 150 - 8) = 242, minus the 2 and 4 pixel
    // margins, so 236 pixels of room.
    for (QAction* menu : menuBar_->actions()) {
        menusEnd = std::max(menusEnd, menuBar_->actionGeometry(menu).right());
    }
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    const int room =
        std::max(30, menuBar_->width() - menusEnd - 8) - margins.left() - margins.right();
    const auto fit = [&](const QString& line, int width) {
        return metrics.elidedText(line, Qt::ElideRight, width).toHtmlEscaped();
    };
    // The first line also carries the dot and a no-break space, so it gets the room less their
    // width; the nick line gets the whole room.
    const int dotWidth = metrics.horizontalAdvance(QStringLiteral("\u25CF\u00A0"));
    const bool joined = chat.state() == IrcConnection::State::Joined;
    // The label shows rich text, so elided lines are HTML-escaped; a channel name with < or &
    // would otherwise be read as markup. Once joined, the first line is the channel, otherwise the
    // short state text.
    setText(QStringLiteral("<span style=\"color:%1\">&#9679;</span>&nbsp;%2<br>%3")
                .arg(colour, fit(joined ? chat.channel() : text, room - dotWidth),
                     fit(chat.nick(), room)));
    setToolTip(details);
    setAccessibleName(text);
    // The menu bar sizes its corner only when it lays itself out, not when the text changes.
    menuBar_->setCornerWidget(this, Qt::TopRightCorner);
}
