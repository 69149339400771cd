#pragma once

#include <QLabel>
#include <functional>

// A label of the card board that reports presses and releases to the window.
class BoardLabel : public QLabel {
public:
    using PressHandler = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)>;
    using ReleaseHandler = std::function<void(QPoint globalPosition)>;

    explicit BoardLabel(QWidget* parent);

    void onPress(PressHandler handler) { press_ = std::move(handler); }
    void onRelease(ReleaseHandler handler) { release_ = std::move(handler); }
    void setBackground(QColor colour);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PressHandler press_;
    ReleaseHandler release_;
};
