// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bingohost/host_options.h"

#include <QString>

// What bingohost --verify prints: the commitment and the order of the calls that the seed gives
// for the game, then, when a commitment was given, whether it matches.
struct DrawVerification {
    QString text;
    bool matches = true; // also when no commitment was given
};

DrawVerification verifyDraw(const DrawToVerify& draw);
