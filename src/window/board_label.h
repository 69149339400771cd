#pragma once

#include <QLabel>
#include <functional>

// A label of the card board that reports presses to the window.
class BoardLabel : public QLabel {
public:
    using PressHandler = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)>;

    explicit BoardLabel(QWidget* parent);

    void onPress(PressHandler handler) { press_ = std::move(handler); }
    void setBackground(QColor colour);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    PressHandler press_;
};
