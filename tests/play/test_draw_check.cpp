// SPDX-License-Identifier: GPL-3.0-or-later
// The card checks the host's sealed draws: first the check on its own, fed the host's lines,
// then through auto mark against the real host engine in the chat of the fake bridge, honest or
// with a call changed after sealing.
#include "host/host_engine.h"
#include "play/called_numbers.h"
#include "play/draw_check.h"
#include "play/registration.h"
#include "rules/wire_forms.h"
#include "support/test_game.h"

#include <QTest>
#include <functional>

using namespace std::chrono_literals;

namespace {

DrawSeed seedOf(std::uint32_t n) {
    SeededRandomSource random(n);
    return random.drawSeed();
}

// What follows "Sam:" in an IRC chat's line of the host.
QByteArray said(const std::string& text) {
    return "  " + QByteArray::fromStdString(text) + " ";
}
QByteArray saidCall(int number) {
    return said(callText(number));
}

// Feeds the host's lines to a check; the verdicts they gave.
struct Feed {
    DrawCheck check;
    std::vector<DrawCheck::Verdict> verdicts;

    void line(const QByteArray& message) {
        if (auto verdict = check.hostSaid(message)) {
            verdicts.push_back(*verdict);
        }
    }
    void seal(const SealedDraw& draw) { line(said(draw.sealText())); }
    void reveal(const SealedDraw& draw) { line(said(draw.revealText())); }
    void calls(const std::vector<int>& numbers) {
        for (const int n : numbers) {
            line(saidCall(n));
        }
    }
};

std::vector<int> firstOf(const DrawOrder& order, std::size_t count) {
    return {order.begin(), order.begin() + long(count)};
}

// The host in the fake bridge's chat: the real engine, its channel lines laid out as the IRC
// chat shows them. When asked, it says another number than the sealed one at one call.
class ChatHost final : public HostOutput {
public:
    ChatHost(FakeBridge& bridge, std::uint32_t seed, int changedCall = 0)
        : bridge_(bridge), random_(seed), changedCall_(changedCall) {
        HostSettings settings;
        settings.hostName = "Sam";
        engine = std::make_unique<HostEngine>(settings, *this, random_, 0ms);
    }

    void sayInChannel(const std::string& text) override {
        bridge_.chatText += "Sam:" + said(text) + "\r\n";
        if (afterLine) {
            afterLine(text);
        }
    }
    void sayToPlayer(const std::string&, const std::string&) override {}
    void sayCall(int number, const std::string& text) override {
        said_.push_back(number);
        if (int(said_.size()) != changedCall_) {
            sayInChannel(text);
            return;
        }
        // A number the game has not had yet, as a host steering the game would pick.
        int other = 75;
        while (std::find(said_.begin(), said_.end(), other) != said_.end()) {
            --other;
        }
        sayInChannel(callText(other));
    }

    std::unique_ptr<HostEngine> engine;
    // Runs after each line of the host, to put other chatters' lines after it.
    std::function<void(const std::string& text)> afterLine;

private:
    FakeBridge& bridge_;
    SeededRandomSource random_;
    int changedCall_;
    std::vector<int> said_;
};

// Auto mark runs through one whole game, the host making a move after each pass, until a pass
// has read the chat after the game's end. Once the card has seen three calls, it claims a BINGO
// by hand, when asked to.
void playOneGame(TestGame& t, ChatHost& host, bool claim) {
    int fetchesSeen = 0;
    t.game().toggleAutoMark();
    while (t.state().autoMark != AutoMarkState::Stopped) {
        if (t.state().autoMarkRunning() && t.bridge.getAllTextCount != fetchesSeen) {
            fetchesSeen = t.bridge.getAllTextCount;
            if (host.engine->phase() == HostPhase::GameOver) {
                t.game().toggleAutoMark();
            } else {
                if (claim && t.state().called.count() == 3) {
                    claim = false;
                    t.game().callBingo();
                }
                host.engine->makeNextMove();
            }
        }
        if (!t.clock.advanceToNextTimer()) {
            break;
        }
    }
}

} // namespace

class DrawCheckTest : public QObject {
    Q_OBJECT
private slots:
    void callsInTheSealedOrderCheckOut_data() {
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("no call: the host stopped before the calls")
            << 0 << "Draw checked: the calls followed the sealed order of game 3 (0 calls).";
        QTest::newRow("one call") << 1
                                  << "Draw checked: the calls followed the sealed order of game "
                                     "3 (1 call).";
        QTest::newRow("ended early by a BINGO")
            << 23 << "Draw checked: the calls followed the sealed order of game 3 (23 calls).";
        QTest::newRow("all numbers out")
            << 75 << "Draw checked: the calls followed the sealed order of game 3 (75 calls).";
    }
    void callsInTheSealedOrderCheckOut() {
        QFETCH(int, calls);
        QFETCH(QString, verdict);
        const SealedDraw draw(seedOf(1), 3);
        Feed feed;
        QVERIFY(feed.check.status().isEmpty());
        feed.seal(draw);
        QCOMPARE(feed.check.status(),
                 QStringLiteral("Draw of game 3 sealed: checked when the host reveals its seed."));
        feed.calls(firstOf(draw.order(), std::size_t(calls)));
        feed.line(said("BINGO is good! Ann wins game 3 with card 1. Congratulations!"));
        feed.reveal(draw);
        QCOMPARE(feed.verdicts.size(), std::size_t(1));
        QCOMPARE(feed.verdicts.front().outcome, DrawCheck::Outcome::Followed);
        QCOMPARE(feed.verdicts.front().text, verdict);
        QCOMPARE(feed.check.status(), verdict);

        // The same reveal again changes nothing; the next game has a check of its own.
        feed.reveal(draw);
        QCOMPARE(feed.verdicts.size(), std::size_t(1));
        const SealedDraw next(seedOf(2), 4);
        feed.seal(next);
        feed.calls(firstOf(next.order(), 5));
        feed.reveal(next);
        QCOMPARE(feed.verdicts.back().outcome, DrawCheck::Outcome::Followed);
        QCOMPARE(feed.verdicts.back().game, 4);
    }

    void aDrawThatBreaksItsSealIsCaught_data() {
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<QString>("verdict");
        const SealedDraw draw(seedOf(1), 3);
        const DrawOrder& order = draw.order();
        const auto broken = [](const QString& why) {
            return QStringLiteral("Draw of game 3 NOT as sealed: ") + why;
        };
        QTest::newRow("one call changed after sealing")
            << "call 5 changed"
            << broken(QStringLiteral("call 5 was %1, but the sealed order has %2 there.")
                          .arg(callName(order[40]), callName(order[4])));
        QTest::newRow("two calls swapped")
            << "calls 3 and 4 swapped"
            << broken(QStringLiteral("call 3 was %1, but the sealed order has %2 there.")
                          .arg(callName(order[3]), callName(order[2])));
        QTest::newRow("a number left out")
            << "call 6 left out"
            << broken(QStringLiteral("call 6 was %1, but the sealed order has %2 there.")
                          .arg(callName(order[6]), callName(order[5])));
        QTest::newRow("a call after all 75")
            << "a 76th call" << broken(QStringLiteral("a call came after all 75 numbers."));
        QTest::newRow("a reveal that does not match its commitment")
            << "another seed revealed"
            << broken(QStringLiteral("the seed the host revealed does not give the commitment it "
                                     "sealed."));
        QTest::newRow("sealed again once the game was open")
            << "sealed twice"
            << broken(QStringLiteral("the host sealed it a second time, with another "
                                     "commitment."));
    }
    void aDrawThatBreaksItsSealIsCaught() {
        QFETCH(QString, tampering);
        QFETCH(QString, verdict);
        const SealedDraw draw(seedOf(1), 3);
        const SealedDraw other(seedOf(9), 3);
        std::vector<int> calls = firstOf(draw.order(), 20);
        SealedDraw revealed = draw;
        Feed feed;
        feed.seal(draw);
        if (tampering == "call 5 changed") {
            calls[4] = draw.order()[40];
        } else if (tampering == "calls 3 and 4 swapped") {
            std::swap(calls[2], calls[3]);
        } else if (tampering == "call 6 left out") {
            calls.erase(calls.begin() + 5);
        } else if (tampering == "a 76th call") {
            calls = firstOf(draw.order(), 75);
            calls.push_back(draw.order()[0]);
        } else if (tampering == "another seed revealed") {
            calls = firstOf(other.order(), 20);
            revealed = other;
        } else if (tampering == "sealed twice") {
            feed.seal(other);
            calls = firstOf(other.order(), 20);
            revealed = other;
        }
        feed.calls(calls);
        feed.reveal(revealed);
        QCOMPARE(feed.verdicts.size(), std::size_t(1));
        QCOMPARE(feed.verdicts.front().outcome, DrawCheck::Outcome::Broken);
        QCOMPARE(feed.verdicts.front().text, verdict);
        QVERIFY(!feed.verdicts.front().claimed);
    }

    void aGameNotSeenWholeIsLeftUnchecked_data() {
        QTest::addColumn<QString>("gap");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("the seal went by unseen")
            << "no seal"
            << "Draw of game 3 not checked: the card did not see it sealed.";
        QTest::newRow("the seal of another game")
            << "other game"
            << "Draw of game 3 not checked: the card did not see it sealed.";
        QTest::newRow("part of the chat went by unread")
            << "lost track"
            << "Draw of game 3 not checked: the card lost track of the chat during the game.";
    }
    void aGameNotSeenWholeIsLeftUnchecked() {
        QFETCH(QString, gap);
        QFETCH(QString, verdict);
        const SealedDraw draw(seedOf(1), 3);
        Feed feed;
        if (gap == "other game") {
            feed.seal(SealedDraw(seedOf(1), 2));
        } else if (gap == "lost track") {
            feed.seal(draw);
        }
        feed.calls(firstOf(draw.order(), 5));
        if (gap == "lost track") {
            feed.check.lostTrack();
        }
        feed.calls({draw.order()[9]}); // calls after the gap do not count as the next ones
        feed.reveal(draw);
        QCOMPARE(feed.verdicts.size(), std::size_t(1));
        QCOMPARE(feed.verdicts.front().outcome, DrawCheck::Outcome::Unchecked);
        QCOMPARE(feed.verdicts.front().text, verdict);
    }

    // A claim belongs to the game sealed last, until its reveal; one between games to none.
    void aClaimCountsForTheGameItWasMadeIn() {
        const SealedDraw first(seedOf(1), 1);
        const SealedDraw second(seedOf(2), 2);
        Feed feed;
        feed.check.claimMade();
        feed.seal(first);
        feed.calls(firstOf(first.order(), 4));
        feed.reveal(first);
        feed.check.claimMade();
        feed.seal(second);
        feed.calls(firstOf(second.order(), 4));
        feed.check.claimMade();
        feed.reveal(second);
        QCOMPARE(feed.verdicts.size(), std::size_t(2));
        QVERIFY(!feed.verdicts.at(0).claimed);
        QVERIFY(feed.verdicts.at(1).claimed);
    }

    // The card in a chat with the host engine, through auto mark: a call changed after sealing
    // is caught when the seed comes out, and told in a box too when the card claimed in that
    // game; an honest game checks out, claim or not.
    void theCardChecksTheHostsDrawThroughAutoMark_data() {
        QTest::addColumn<int>("changedCall"); // 0: none
        QTest::addColumn<bool>("claim");
        QTest::newRow("an honest host") << 0 << false;
        QTest::newRow("an honest host, the card claimed") << 0 << true;
        QTest::newRow("call 5 changed") << 5 << false;
        QTest::newRow("call 5 changed, the card claimed") << 5 << true;
    }
    void theCardChecksTheHostsDrawThroughAutoMark() {
        QFETCH(int, changedCall);
        QFETCH(bool, claim);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        ChatHost host(t.bridge, 17, changedCall);
        playOneGame(t, host, claim);

        const QString check = calledNumbersView(t.state(), t.chat()).drawCheck;
        QCOMPARE(t.bridge.messages().count("*** BINGO ***"), claim ? 1 : 0);
        // The game's opening came in while auto mark ran, and was told as a new game.
        QStringList notices = t.ui.notices;
        QCOMPARE(notices.removeAll(Registration::kNewGameNotice), 1);
        if (changedCall == 0) {
            QCOMPARE(check, QStringLiteral("Draw checked: the calls followed the sealed order of "
                                           "game 1 (75 calls)."));
            QVERIFY(notices.isEmpty());
            return;
        }
        // The engine keeps the numbers of its sealed order; the chat had the highest of the
        // others at call 5.
        const std::vector<int>& sealed = host.engine->calls();
        int changed = 75;
        while (std::find(sealed.begin(), sealed.begin() + 5, changed) != sealed.begin() + 5) {
            --changed;
        }
        QCOMPARE(check, QStringLiteral("Draw of game 1 NOT as sealed: call 5 was %1, but the "
                                       "sealed order has %2 there.")
                            .arg(callName(changed), callName(sealed[4])));
        QCOMPARE(notices, claim ? QStringList{check} : QStringList{});
        QVERIFY(t.ui.messages.empty());
    }

    // Between two passes the chat may lose its oldest lines, or grow by more than a pass reads,
    // or be another chat altogether. Only where no line of the game can have gone by unread is
    // the draw checked; otherwise a missed call would read as a broken seal.
    void aChatThatOutranTheCardLeavesItsGameUnchecked_data() {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("verdict");
        const QString checked = QStringLiteral(
            "Draw checked: the calls followed the sealed order of game 1 (6 calls).");
        const QString unchecked = QStringLiteral(
            "Draw of game 1 not checked: the card lost track of the chat during the game.");
        QTest::newRow("nothing but the game") << "nothing" << checked;
        QTest::newRow("the oldest lines dropped") << "scrolled" << checked;
        QTest::newRow("more chatter than a pass reads") << "flood" << unchecked;
        QTest::newRow("another chat") << "replaced" << unchecked;
    }
    void aChatThatOutranTheCardLeavesItsGameUnchecked() {
        QFETCH(QString, between);
        QFETCH(QString, verdict);
        const SealedDraw draw(seedOf(4), 1);
        const auto callLines = [&](std::size_t from, std::size_t to) {
            QByteArray lines;
            for (std::size_t i = from; i < to; ++i) {
                lines += "Sam:" + saidCall(draw.order()[i]) + "\r\n";
            }
            return lines;
        };
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        t.bridge.chatText = "Ann: hello\r\nSam:" + said(draw.sealText()) + "\r\n" + callLines(0, 3);
        t.runAutoMarkUntilFetched(2, [&] {
            QByteArray& chat = t.bridge.chatText;
            chat += callLines(3, 4);
            if (between == "scrolled") {
                chat.remove(0, chat.indexOf('\n') + 1);
            } else if (between == "flood") {
                for (int line = 0; line < 2000; ++line) {
                    chat += "Ann: " + QByteArray(40, 'x') + "\r\n";
                }
            } else if (between == "replaced") {
                chat = "Bob: a chat of its own\r\n";
            }
            chat += callLines(4, 6) + "Sam:" + said(draw.revealText()) + "\r\n";
        });
        QCOMPARE(t.chat().drawCheck, verdict);
    }

    // Only the host's own lines seal, call or reveal: what other chatters say, even word for
    // word as the host would, counts for nothing.
    void otherChattersCannotSealOrRevealADraw_data() {
        QTest::addColumn<QString>("chatter");
        QTest::newRow("another player") << "Ann";
        QTest::newRow("a name that begins with the host's") << "Samuel";
        QTest::newRow("the host's name in another case") << "sam";
    }
    void otherChattersCannotSealOrRevealADraw() {
        QFETCH(QString, chatter);
        TestGame t;
        t.start();
        t.chat().hostName = QStringLiteral("Sam");
        ChatHost host(t.bridge, 23);
        const SealedDraw forged(seedOf(5), 1);
        const QByteArray prefix = chatter.toLatin1() + ":";
        host.afterLine = [&](const std::string& text) {
            // A seal of the same game of the chatter's own, a reveal that does not fit the
            // host's seal, and calls in the host's call form.
            if (readDrawSeal(text)) {
                t.bridge.chatText += prefix + said(forged.sealText()) + "\r\n";
            } else if (text.starts_with("No more cards")) {
                t.bridge.chatText += prefix + saidCall(forged.order()[0]) + "\r\n";
                t.bridge.chatText += prefix + said(forged.revealText()) + "\r\n";
            }
        };
        playOneGame(t, host, false);
        QCOMPARE(t.chat().drawCheck, QStringLiteral("Draw checked: the calls followed the sealed "
                                                    "order of game 1 (75 calls)."));

        // Without a seal of the host, a chatter's seal and reveal check nothing.
        TestGame quiet;
        quiet.start();
        quiet.chat().hostName = QStringLiteral("Sam");
        quiet.bridge.chatText = prefix + said(forged.sealText()) + "\r\n";
        for (const int number : firstOf(forged.order(), 3)) {
            quiet.bridge.chatText += "Sam:" + saidCall(number) + "\r\n";
        }
        quiet.bridge.chatText += prefix + said(forged.revealText()) + "\r\n";
        quiet.runAutoMarkUntilFetched(1);
        QVERIFY(quiet.state().called.contains(forged.order()[0]));
        QVERIFY(quiet.chat().drawCheck.isEmpty());
    }
};

QTEST_GUILESS_MAIN(DrawCheckTest)
#include "test_draw_check.moc"
