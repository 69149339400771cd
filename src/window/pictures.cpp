// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {
// Draws a square card `size` pixels wide on a 32-unit scale, where one unit is one pixel at 32 and
// half a pixel at 16: a yellow band 9 units high holding "BINGO", and below it a 5 x 5 grid whose
// cells are left transparent.
QPixmap cardPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    const qreal unit = size / 32.0;
    const QRectF band(0, 0, size, 9 * unit);
    // The grid takes the rest of the square. At 32 it runs from y = 9 to 32, so each cell is 6.4
    // pixels wide and 4.6 high.
    const QRectF grid(0, band.bottom(), size, size - band.bottom());
    // A green ground with the grid's cells cut out, so the pointer's background shows through.
    QPainterPath ground;
    ground.addRect(grid);
    const qreal cellW = grid.width() / 5.0;
    const qreal cellH = grid.height() / 5.0;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Each hole is inset one unit from its cell, so two units of green stand between
            // neighbouring holes.
            ground.addRect(QRectF(grid.left() + col * cellW + unit, grid.top() + row * cellH + unit,
                                  cellW - 2 * unit, cellH - 2 * unit));
        }
    }
    // With odd-even filling, a point inside both the grid and a hole is covered twice and stays
    // unfilled.
    ground.setFillRule(Qt::OddEvenFill);
    p.fillPath(ground, QColor(0x20, 0xA0, 0x40));
    // At 16 half a unit is 0.25 pixels, so the pen is held at one pixel to keep the lines visible.
    p.setPen(QPen(Qt::black, std::max<qreal>(1.0, unit / 2)));
    for (int i = 0; i <= 5; ++i) {
        p.drawLine(QPointF(grid.left() + i * cellW, grid.top()),
                   QPointF(grid.left() + i * cellW, grid.bottom()));
        p.drawLine(QPointF(grid.left(), grid.top() + i * cellH),
                   QPointF(grid.right(), grid.top() + i * cellH));
    }
    p.fillRect(band, QColor(0xFF, 0xE0, 0x20));
    p.setPen(QColor(0xD0, 0x10, 0x10));
    QFont font;
    font.setBold(true);
    // At 16, seven units come to 3 pixels, which is raised to 5.
    font.setPixelSize(std::max(5, static_cast<int>(7 * unit)));
    p.setFont(font);
    p.drawText(band, Qt::AlignCenter, QStringLiteral("BINGO"));
    if (size >= 32) {
        font.setPixelSize(static_cast<int>(4 * unit));
        font.setBold(false);
        p.setFont(font);
        p.setPen(Qt::black);
        // Each number lies in its column's range of fifteen: 7 in 1–15, 22 in 16–30, and so on up
        // to 68 in 61–75.
        const int numbers[] = {7, 22, 41, 53, 68};
        for (int col = 0; col < 5; ++col) {
            p.drawText(QRectF(grid.left() + col * cellW, grid.top(), cellW, cellH), Qt::AlignCenter,
                       QString::number(numbers[col]));
        }
    }
    return picture;
}
} // namespace

QPixmap dragIconPicture() {
    return cardPicture(32);
}

QIcon windowIcon() {
    QIcon icon;
    // Both sizes go into one icon, so Qt can pick whichever is nearer the size it draws.
    icon.addPixmap(cardPicture(32));
    icon.addPixmap(cardPicture(16));
    return icon;
}
