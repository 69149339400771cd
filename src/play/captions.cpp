// SPDX-License-Identifier: GPL-3.0-or-later
#include "captions.h"

namespace {
// Menu item i shows entry i - 1; there are twenty entries.
const char* const kIntervalCaptions[20] = {
    "1    FASTEST",
    "2",
    "3    Select the speed",
    "4    that works best on",
    "5    your PC",
    "6",
    "7    For slower PCs select",
    "8    slower (higher) values.",
    "9",
    "10   DEFAULT (recommended)",
    "11",
    "12   Faster PCs are better",
    "13   able to handle",
    "14   faster (lower) values.",
    "15",
    "16    Depending on your setup",
    "17    Setting too high a speed (low value)",
    "18    may adversly affect performance.",
    "19",
    "20 SLOWEST",
};
} // namespace

QString cellCaption(int number) {
    // A value of 0 is the free spot's and shows as blank.
    return number == 0 ? QString() : QString::number(number);
}

QString checkBoxCaption(int card, const CardRegistration& registration) {
    if (!registration.registered) {
        return QStringLiteral("Select Card %1").arg(card);
    }
    // A registered card with no marks drops the count: "# 3 Reg'd" rather than "# 3 Reg'd 0".
    if (registration.markedCount == 0) {
        return QStringLiteral("# %1 Reg'd").arg(card);
    }
    return QStringLiteral("# %1 Reg'd %2").arg(card).arg(registration.markedCount);
}

QString calledCountCaption(int called) {
    // Left is always 75 minus the calls, so 5 calls gives "Called: 5 Left: 70".
    return QStringLiteral("Called: %1 Left: %2").arg(called).arg(75 - called);
}

QString autoMarkCaption(AutoMarkState state, bool claimGoingOut) {
    // While a claim is going out, the button offers Start even though the cycle runs.
    return state == AutoMarkState::Running && !claimGoingOut ? QStringLiteral("Stop Auto Mark")
                                                             : QStringLiteral("Start Auto Mark");
}

QString claimButtonCaption(ClaimKind kind, ClaimState state) {
    const bool armed = state == ClaimState::Armed;
    if (kind == ClaimKind::Bingo) {
        return armed ? QStringLiteral("BINGO!!") : QStringLiteral("Clear Auto Bingo Call");
    }
    return armed ? QStringLiteral("JACKPOT!!") : QStringLiteral("Clear Auto Jackpot Call");
}

QString autoCallCaption(ClaimKind kind, const AutoCallSwitch& autoCall) {
    const QString name =
        kind == ClaimKind::Bingo ? QStringLiteral("Bingo") : QStringLiteral("Jackpot");
    // Until the player first switches it, the caption reads "OFF" without "is".
    if (!autoCall.everSwitched) {
        return name + QStringLiteral(" Auto Call OFF");
    }
    return name +
           (autoCall.on ? QStringLiteral(" Auto Call is ON") : QStringLiteral(" Auto Call is OFF"));
}

QString markIntervalCaption(int i) {
    // Out-of-range items are clamped, so 0 shows item 1 and 25 shows item 20.
    return QString::fromLatin1(kIntervalCaptions[std::clamp(i, 1, 20) - 1]);
}
