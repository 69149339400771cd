// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <functional>

// A label of the card board that reports presses to the window. A cell can also take the
// keyboard focus: it shows a frame while it has it and reports the keys it is given.
class BoardLabel : public QLabel {
public:
    using PressHandler = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)>;
    // True when the key was used.
    using KeyHandler = std::function<bool(const QKeyEvent&)>;

    explicit BoardLabel(QWidget* parent);

    void onPress(PressHandler handler) { press_ = std::move(handler); }
    void onKey(KeyHandler handler) { key_ = std::move(handler); }
    void setBackground(QColor colour);
    // A cell's mark, which a screen reader tells; its colour may be any, white too.
    void setMarked(bool marked);
    // The colour of the text, and of the focus frame.
    void setTextColour(QColor colour);
    // The border all around, which neighbouring labels overlap and share: in the window's text
    // colour until set, one pixel wide at 100 %.
    void setBorderColour(QColor colour);
    void setBorderWidth(int width);

    // For a cell: "Card 3, G 52, marked", "Card 3, free spot, marked". For a header, the
    // accessible name the window gave it.
    QString spokenName() const;
    // For a cell, "marked" or "not marked"; nothing for a header.
    QString spokenValue() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The cell number, 1..200; 0 for a header.
    int cell() const;

    PressHandler press_;
    KeyHandler key_;
    QColor borderColour_;
    int borderWidth_ = 1;
    bool marked_ = false;
};

// Gives every BoardLabel its spoken name and value; installed once, before the first window.
void installBoardLabelAccessibility();
