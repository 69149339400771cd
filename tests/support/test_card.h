// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <array>

// B 1-5, I 16-20, N 31-35, G 46-50, O 61-65, top to bottom, column by column, 0 for the free spot.
inline constexpr std::array<int, 25> kLowCard = {1,  2,  3,  4,  5,  16, 17, 18, 19, 20, 31, 32, 0,
                                                 34, 35, 46, 47, 48, 49, 50, 61, 62, 63, 64, 65};

// A card as a player keeps it: 25 numbers column by column, 0 for the free spot.
struct TestCard {
    std::array<int, 25> numbers{};

    static TestCard random(QRandomGenerator& random) {
        TestCard card;
        for (int column = 0; column < 5; ++column) {
            QList<int> pool;
            for (int n = column * 15 + 1; n <= column * 15 + 15; ++n) {
                pool << n;
            }
            for (int row = 0; row < 5; ++row) {
                card.numbers[std::size_t(column * 5 + row)] =
                    pool.takeAt(random.bounded(int(pool.size())));
            }
        }
        card.numbers[12] = 0;
        return card;
    }

    // The registration, "Bingo " and two digits a cell, 99 for the free spot.
    QByteArray message() const {
        QByteArray text = "Bingo ";
        for (const int n : numbers) {
            text += QByteArray::number(n == 0 ? 99 : n).rightJustified(2, '0');
        }
        return text;
    }

    bool hasLine(const QSet<int>& called) const {
        const auto covered = [&](int column, int row) {
            const int n = numbers[std::size_t(column * 5 + row)];
            return n == 0 || called.contains(n);
        };
        bool diagonal = true;
        bool otherDiagonal = true;
        for (int i = 0; i < 5; ++i) {
            bool column = true;
            bool row = true;
            for (int j = 0; j < 5; ++j) {
                column = column && covered(i, j);
                row = row && covered(j, i);
            }
            if (column || row) {
                return true;
            }
            diagonal = diagonal && covered(i, i);
            otherDiagonal = otherDiagonal && covered(i, 4 - i);
        }
        return diagonal || otherDiagonal;
    }
};
