// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <map>

class Clock;
class QMessageBox;
class QWidget;

// Message boxes join lines with a carriage return; Qt breaks lines at line feeds.
QString messageBoxText(QString text);

// Tells the chat connection's problems in one box at a time, never one inside another: a problem
// while the box stands changes its text, and the same problem again within a minute of its last
// time opens no box (the corner of the menu bar tells it).
class ChatProblemBox {
public:
    // beforeOpening runs as a box is about to open; boxOpened(true/false) as it opens and closes.
    ChatProblemBox(QWidget* parent, Clock& clock, std::function<void()> beforeOpening,
                   std::function<void(bool)> boxOpened);

    // description names the problem for the repeat check; text is what the box says.
    void tell(const QString& description, const QString& text);

private:
    QWidget* parent_;
    Clock& clock_;
    std::function<void()> beforeOpening_;
    std::function<void(bool)> boxOpened_;
    QPointer<QMessageBox> box_;
    QString dueText_; // due in the box at the next turn of the event loop; null when none
    // The problems told in the last minute, by their description, with when each came last.
    static constexpr qint64 kRepeatMs = 60 * 1000;
    static constexpr std::size_t kMaxRecent = 64;
    std::map<QString, qint64> recent_;
};
