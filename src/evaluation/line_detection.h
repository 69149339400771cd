// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Model;

// Counts the complete columns, rows and diagonals of every selected card and paints them.
// Run in the order columns, rows, diagonals: only the column pass repaints incomplete lines.
class LineDetection {
public:
    explicit LineDetection(Model& model) : model_(model) {}

    void checkColumns();
    void checkRows();
    void checkDiagonals();

private:
    Model& model_;
};
