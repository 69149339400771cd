// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// An editable combo box of the narrow control column whose text is drawn a little smaller when
// it would not fit at the box's own size ("Four Corners"), so the player reads it whole. What
// the player typed is never changed.
class GameBox : public QComboBox {
public:
    explicit GameBox(QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitText();
};
