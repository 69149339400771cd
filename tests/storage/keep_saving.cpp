// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the program's files over and over, two versions in turn, until it is killed:
//   keep_saving SETTINGS_FOLDER
// It says "saving" once both versions have been on the disk.
#include "saved_versions.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (long round = 0;; ++round) {
        saveVersion(folder, round % 2 == 1);
        if (round == 1) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}
