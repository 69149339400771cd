// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingohost/draw_verification.h"

#include <QStringList>

DrawVerification verifyDraw(const DrawToVerify& draw) {
    // The draw is rebuilt from the seed and game number alone, so the printed order and commitment
    // depend on nothing the host kept.
    const SealedDraw sealed(draw.seed, draw.game);
    QStringList order;
    for (const int number : sealed.order()) {
        order << QString::number(number);
    }
    DrawVerification verification;
    verification.text =
        QStringLiteral("Commitment: SHA-256 %1\nOrder: %2\n")
            .arg(QString::fromStdString(hexText(sealed.commitment())), order.join(u' '));
    // Without a commitment, matches keeps its default of true, and the text leaves the comparison
    // to the reader.
    if (!draw.commitment) {
        verification.text += QStringLiteral("No commitment given: compare the one above with the "
                                            "host's seal of game %1.\n")
                                 .arg(draw.game);
        return verification;
    }
    // The given commitment is compared with the one this seed yields for this game; a single
    // differing byte makes the check fail.
    verification.matches = *draw.commitment == sealed.commitment();
    verification.text += verification.matches
                             ? QStringLiteral("The commitment given matches: this is the draw "
                                              "the host sealed for game %1.\n")
                                   .arg(draw.game)
                             : QStringLiteral("The commitment given does NOT match: this seed "
                                              "is not the one the host sealed for game %1.\n")
                                   .arg(draw.game);
    return verification;
}
