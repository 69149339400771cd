// SPDX-License-Identifier: GPL-3.0-or-later
// The draw a host seals: an order of the 75 numbers from a seed and a game number, and the texts
// that seal and reveal it in the chat. Its test vectors are in docs/fair-draws.md, checked there
// against bingohost --verify and the Python lines of the page.
#include "host/host_random_source.h"
#include "rules/sealed_draw.h"

#include <QTest>
#include <algorithm>
#include <set>

namespace {
DrawSeed seedOf(std::uint32_t n) {
    SeededRandomSource random(n);
    return random.drawSeed();
}
} // namespace

class SealedDrawTest : public QObject {
    Q_OBJECT
private slots:
    void theOrderHoldsEachNumberOnceAndChangesWithSeedAndGame() {
        std::set<DrawOrder> orders;
        std::set<Sha256Digest> commitments;
        for (std::uint32_t n = 1; n <= 20; ++n) {
            for (const int game : {1, 2, 1000000}) {
                const SealedDraw draw(seedOf(n), game);
                DrawOrder sorted = draw.order();
                std::sort(sorted.begin(), sorted.end());
                for (int i = 0; i < 75; ++i) {
                    QCOMPARE(sorted[std::size_t(i)], i + 1);
                }
                QVERIFY(draw.order() == SealedDraw(seedOf(n), game).order());
                orders.insert(draw.order());
                commitments.insert(draw.commitment());
            }
        }
        QCOMPARE(orders.size(), std::size_t(60));
        QCOMPARE(commitments.size(), std::size_t(60));
        // One bit of the seed is a different draw.
        DrawSeed flipped = seedOf(1);
        flipped[31] ^= 1;
        QVERIFY(SealedDraw(flipped, 1).order() != SealedDraw(seedOf(1), 1).order());
        QVERIFY(SealedDraw(flipped, 1).commitment() != SealedDraw(seedOf(1), 1).commitment());
    }

    // A shuffle that took bytes modulo the numbers left would call the low ones first a third
    // more often than the others; skipping the bytes that overhang keeps every number as likely.
    void everyNumberIsAsLikelyToComeFirstAsLast() {
        constexpr int kDraws = 30000;
        std::array<int, 76> first{};
        std::array<int, 76> last{};
        SeededRandomSource random(2024);
        for (int draw = 0; draw < kDraws; ++draw) {
            const SealedDraw sealed(random.drawSeed(), 1 + draw % 7);
            ++first.at(std::size_t(sealed.order().front()));
            ++last.at(std::size_t(sealed.order().back()));
        }
        const auto chiSquare = [](const std::array<int, 76>& counts) {
            const double expected = double(kDraws) / 75;
            double sum = 0;
            for (std::size_t n = 1; n <= 75; ++n) {
                sum += (counts[n] - expected) * (counts[n] - expected) / expected;
            }
            return sum;
        };
        // 74 degrees of freedom: above 130 by chance about once in 100,000 seed sets.
        QVERIFY2(chiSquare(first) < 130, QByteArray::number(chiSquare(first)).constData());
        QVERIFY2(chiSquare(last) < 130, QByteArray::number(chiSquare(last)).constData());
    }

    void sealsAndRevealsReadBackFromTheirText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sealedGame");   // 0: no seal
        QTest::addColumn<int>("revealedGame"); // 0: no reveal
        const SealedDraw draw(seedOf(3), 42);
        const QString seal = QString::fromStdString(draw.sealText());
        const QString reveal = QString::fromStdString(draw.revealText());
        const QString commitment = QString::fromStdString(hexText(draw.commitment()));
        const QString seed = QString::fromStdString(hexText(draw.seed()));
        QTest::newRow("the seal") << seal << 42 << 0;
        QTest::newRow("the reveal") << reveal << 0 << 42;
        QTest::newRow("spaced out as in an IRC chat") << "  " + seal + " " << 42 << 0;
        QTest::newRow("hex in upper case")
            << seal.left(seal.size() - 64) + commitment.toUpper() << 42 << 0;
        QTest::newRow("a digit short") << seal.chopped(1) << 0 << 0;
        QTest::newRow("a digit over") << seal + "0" << 0 << 0;
        QTest::newRow("not hex") << seal.chopped(1) + "g" << 0 << 0;
        QTest::newRow("game 0") << QString(seal).replace(" 42 ", " 0 ") << 0 << 0;
        QTest::newRow("game with a leading zero")
            << QString(seal).replace(" 42 ", " 042 ") << 0 << 0;
        QTest::newRow("game too large") << QString(seal).replace(" 42 ", " 1000000000 ") << 0 << 0;
        QTest::newRow("no game") << QString(seal).replace(" 42 ", " ") << 0 << 0;
        QTest::newRow("another hash") << QString(seal).replace("SHA-256", "SHA-1") << 0 << 0;
        QTest::newRow("a reveal without its last words")
            << QStringLiteral("Draw for game 42 was seed ") + seed << 0 << 0;
        QTest::newRow("a reveal with more after it") << reveal + " and more" << 0 << 0;
        QTest::newRow("quoted by someone") << "Sam said " + seal << 0 << 0;
    }
    void sealsAndRevealsReadBackFromTheirText() {
        QFETCH(QString, text);
        QFETCH(int, sealedGame);
        QFETCH(int, revealedGame);
        const SealedDraw draw(seedOf(3), 42);
        const auto seal = readDrawSeal(text.toStdString());
        const auto reveal = readDrawReveal(text.toStdString());
        QCOMPARE(seal ? seal->game : 0, sealedGame);
        QCOMPARE(reveal ? reveal->game : 0, revealedGame);
        QVERIFY(!seal || seal->commitment == draw.commitment());
        QVERIFY(!reveal || reveal->seed == draw.seed());
    }
};

QTEST_GUILESS_MAIN(SealedDrawTest)
#include "test_sealed_draw.moc"
