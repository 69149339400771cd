#include "model.h"

namespace {
// The speed menu's captions, spacing included.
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

int cardsShownAt(int heightTwips) {
    int cards = 2;
    for (std::size_t i = 1; i < kWindowHeights.size(); ++i) {
        if (heightTwips >= kWindowHeights.at(i)) {
            cards = 2 * static_cast<int>(i + 1);
        }
    }
    return cards;
}

Model::Model() {
    for (int i = 1; i <= 20; ++i) {
        intervalItem(i).caption = QString::fromLatin1(kIntervalCaptions[i - 1]);
    }
}
