// A stand-in for the chat bridge: an in-process chat room with a simulated bingo host. The host
// greets, takes card registrations, calls the numbers at a steady pace and judges BINGO and
// JACKPOT claims, all in the chat that DapiGetAllText hands over. Time moves on from the wall
// clock whenever the program calls in; there are no threads.
#include "chatlink/wadapi.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

extern "C" {
// For tests and tools only; the program never calls these.
// Milliseconds per move of the host; 0 stops the clock, so that only DemoStep moves the host.
void DemoSetPace(int ms);
// Lets the host make this many moves at once.
void DemoStep(int moves);
// Starts the room afresh: an empty chat and the first game, its call order drawn from seed.
void DemoReset(unsigned seed);
}

namespace {

const std::string kHost = "Nell Brightwater";
const std::string kPlayer = "You";
const char* const kLogFile = "demo-chat.log";
const std::string kBingoClaim = "*** BINGO ***";
const std::string kJackpotClaim = "*** JACKPOT ***";
constexpr int kDefaultPaceMs = 2000;
constexpr int kRegistrationMoves = 5;
// A chat window keeps only so much; older lines scroll away.
constexpr std::size_t kMaxLines = 3000;
// Coming back after a long while does not replay every move missed.
constexpr long long kMaxCatchUpMoves = 100;

// The 25 numbers of a card, column by column (B top to bottom, then I, N, G, O); 0 is the free
// spot in the middle.
using Card = std::array<int, 25>;
constexpr std::size_t kFreeSpot = 12;

enum class Jackpot { FourCorners, InnerSquare };

const char* jackpotName(Jackpot j) {
    return j == Jackpot::FourCorners ? "FOUR CORNERS" : "INNER SQUARE";
}

std::vector<std::size_t> jackpotCells(Jackpot j) {
    if (j == Jackpot::FourCorners) {
        return {0, 4, 20, 24};
    }
    return {6, 7, 8, 11, 13, 16, 17, 18}; // the ring around the free spot
}

const std::vector<std::array<std::size_t, 5>>& allLines() {
    static const std::vector<std::array<std::size_t, 5>> lines = [] {
        std::vector<std::array<std::size_t, 5>> l;
        for (std::size_t i = 0; i < 5; ++i) {
            l.push_back({i, i + 5, i + 10, i + 15, i + 20});                  // row i
            l.push_back({5 * i, 5 * i + 1, 5 * i + 2, 5 * i + 3, 5 * i + 4}); // column i
        }
        l.push_back({0, 6, 12, 18, 24});
        l.push_back({4, 8, 12, 16, 20});
        return l;
    }();
    return lines;
}

std::string callText(int n) {
    return std::string(" ") + "BINGO"[(n - 1) / 15] + " - " + std::to_string(n) + " ";
}

// "Bingo " and 25 pairs of digits, the free spot "99"; anything else is not a card.
bool readCard(const std::string& message, Card& card) {
    const std::string prefix = "Bingo ";
    if (message.size() != prefix.size() + 50 || message.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = 0; i < 25; ++i) {
        const char a = message[prefix.size() + 2 * i];
        const char b = message[prefix.size() + 2 * i + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') {
            return false;
        }
        const int value = (a - '0') * 10 + (b - '0');
        if (i == kFreeSpot) {
            if (value != 99) {
                return false;
            }
            card[i] = 0;
        } else if (value < 1 || value > 75) {
            return false;
        } else {
            card[i] = value;
        }
    }
    return true;
}

class ChatRoom {
public:
    void open(WadapiStatusCallback onStatus, WadapiTextCallback onText) {
        onStatus_ = onStatus;
        onText_ = onText;
        log_.open(kLogFile, std::ios::app);
        if (log_) {
            log_ << "----- the chat opens -----\n";
            log_.flush();
        }
        if (!started_) {
            reset(
                static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
            move();
        }
        restartClock();
    }

    void close() {
        onStatus_ = nullptr;
        onText_ = nullptr;
        log_.close();
    }

    void reset(unsigned seed) {
        random_.seed(seed);
        lines_.clear();
        game_ = 0;
        newGame();
        started_ = true;
        restartClock();
    }

    void setPace(int ms) {
        paceMs_ = std::max(0, ms);
        restartClock();
    }

    // Lets the host make every move that the wall clock says is due.
    void catchUp() {
        if (paceMs_ == 0) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        const auto pace = std::chrono::milliseconds(paceMs_);
        long long due = (now - lastMove_) / pace;
        if (due > kMaxCatchUpMoves) {
            due = kMaxCatchUpMoves;
            lastMove_ = now;
        } else {
            lastMove_ += due * pace;
        }
        for (long long i = 0; i < due; ++i) {
            move();
        }
    }

    void move() {
        switch (phase_) {
        case Phase::Greeting:
            hostSays("Hello everyone, YOUR HOST IS " + kHost);
            hostSays(std::string("Game ") + std::to_string(game_) +
                     " is next. Any complete line wins the BINGO, the free spot counts. "
                     "The jackpot of this game is " +
                     jackpotName(jackpot_) +
                     (jackpot_ == Jackpot::FourCorners ? ", the four corner numbers."
                                                       : ", the eight numbers around the "
                                                         "free spot."));
            hostSays("Please register your cards now.");
            phase_ = Phase::Registration;
            waitMoves_ = kRegistrationMoves;
            break;
        case Phase::Registration:
            if (--waitMoves_ == 2) {
                hostSays("Last call for cards, the game starts in a moment.");
            } else if (waitMoves_ <= 0) {
                hostSays("Good luck everyone! STARTING NEW GAME");
                phase_ = Phase::Calling;
            }
            break;
        case Phase::Calling:
            if (calledCount_ < 75) {
                const int n = order_[std::size_t(calledCount_++)];
                called_[std::size_t(n)] = true;
                hostSays(callText(n));
            } else {
                hostSays("All 75 numbers are out and nobody claimed a BINGO.");
                phase_ = Phase::Over;
            }
            break;
        case Phase::Over:
            hostSays("Thank you for playing game " + std::to_string(game_) + ".");
            newGame();
            break;
        }
    }

    std::string allText() const {
        std::string text;
        for (const std::string& line : lines_) {
            text += line;
            text += "\r\n";
        }
        return text;
    }

    // A message from the player; the answer is the status reported for it.
    const char* deliver(const std::string& target, const std::string& message) {
        say(kPlayer, message);
        if (target != kHost) {
            lines_.push_back("*** Nobody called \"" + target + "\" is here to read that ***");
            logLine(lines_.back());
            return "3";
        }
        Card card{};
        if (message == kBingoClaim) {
            judgeBingo();
        } else if (message == kJackpotClaim) {
            judgeJackpot();
        } else if (readCard(message, card)) {
            cards_.push_back(card);
            hostSays("Thank you " + kPlayer + ", card " + std::to_string(cards_.size()) +
                     " is registered for game " + std::to_string(game_) + ".");
        } else if (message.compare(0, 6, "Bingo ") == 0) {
            hostSays("Sorry " + kPlayer + ", I cannot read that card.");
        }
        return "0";
    }

    void reportStatus(const char* status) const {
        if (onStatus_) {
            onStatus_(status);
        }
    }

    void sendText() const {
        if (onText_) {
            const std::string text = allText();
            onText_(text.c_str());
        }
    }

private:
    enum class Phase { Greeting, Registration, Calling, Over };

    void newGame() {
        ++game_;
        phase_ = Phase::Greeting;
        jackpot_ = game_ % 2 == 1 ? Jackpot::FourCorners : Jackpot::InnerSquare;
        jackpotWon_ = false;
        cards_.clear();
        called_.fill(false);
        calledCount_ = 0;
        std::iota(order_.begin(), order_.end(), 1);
        std::shuffle(order_.begin(), order_.end(), random_);
    }

    bool marked(const Card& card, std::size_t i) const {
        return i == kFreeSpot || called_[std::size_t(card[i])];
    }

    bool hasLine(const Card& card) const {
        for (const auto& line : allLines()) {
            if (std::all_of(line.begin(), line.end(),
                            [&](std::size_t i) { return marked(card, i); })) {
                return true;
            }
        }
        return false;
    }

    bool hasJackpot(const Card& card) const {
        const auto cells = jackpotCells(jackpot_);
        return std::all_of(cells.begin(), cells.end(),
                           [&](std::size_t i) { return marked(card, i); });
    }

    // The number of the first registered card that shows the pattern, 0 for none.
    template <typename Test> std::size_t firstCardWith(Test test) const {
        for (std::size_t c = 0; c < cards_.size(); ++c) {
            if (test(cards_[c])) {
                return c + 1;
            }
        }
        return 0;
    }

    bool refuseOutOfGame(const std::string& what) {
        if (phase_ != Phase::Calling) {
            hostSays("Sorry " + kPlayer + ", no game is running, so there is no " + what + ".");
            return true;
        }
        if (cards_.empty()) {
            hostSays("Sorry " + kPlayer + ", you have no card registered for game " +
                     std::to_string(game_) + ".");
            return true;
        }
        return false;
    }

    void judgeBingo() {
        if (refuseOutOfGame("BINGO")) {
            return;
        }
        if (const std::size_t c = firstCardWith([&](const Card& k) { return hasLine(k); })) {
            hostSays("BINGO is good! " + kPlayer + " wins game " + std::to_string(game_) +
                     " with card " + std::to_string(c) + ". Congratulations!");
            phase_ = Phase::Over;
        } else {
            hostSays("Sorry " + kPlayer +
                     ", that BINGO is not good. No card of yours has a "
                     "complete line yet.");
        }
    }

    void judgeJackpot() {
        if (refuseOutOfGame("JACKPOT")) {
            return;
        }
        if (jackpotWon_) {
            hostSays("Sorry " + kPlayer + ", the jackpot of this game is already won.");
        } else if (const std::size_t c =
                       firstCardWith([&](const Card& k) { return hasJackpot(k); })) {
            hostSays(std::string("JACKPOT is good! ") + jackpotName(jackpot_) + " on card " +
                     std::to_string(c) + " of " + kPlayer + ". Congratulations!");
            jackpotWon_ = true;
        } else {
            hostSays("Sorry " + kPlayer + ", that JACKPOT is not good. No card of yours shows " +
                     jackpotName(jackpot_) + " yet.");
        }
    }

    void hostSays(const std::string& text) { say(kHost, text); }

    void say(const std::string& who, const std::string& text) {
        lines_.push_back(who + ": " + text);
        while (lines_.size() > kMaxLines) {
            lines_.pop_front();
        }
        logLine(lines_.back());
    }

    void logLine(const std::string& line) {
        if (log_) {
            log_ << line << '\n';
            log_.flush();
        }
    }

    void restartClock() { lastMove_ = std::chrono::steady_clock::now(); }

    WadapiStatusCallback onStatus_ = nullptr;
    WadapiTextCallback onText_ = nullptr;
    std::ofstream log_;
    std::mt19937 random_;
    int paceMs_ = kDefaultPaceMs;
    std::chrono::steady_clock::time_point lastMove_ = std::chrono::steady_clock::now();
    bool started_ = false;

    std::deque<std::string> lines_;
    int game_ = 0;
    Phase phase_ = Phase::Greeting;
    int waitMoves_ = 0;
    Jackpot jackpot_ = Jackpot::FourCorners;
    bool jackpotWon_ = false;
    std::vector<Card> cards_;
    std::array<int, 75> order_{};
    std::array<bool, 76> called_{};
    int calledCount_ = 0;
};

ChatRoom& room() {
    static ChatRoom r;
    return r;
}

} // namespace

extern "C" {

int WADAPI_CALL InitDDE(const char*, WadapiStatusCallback onStatus, WadapiNoticeCallback,
                        WadapiTextCallback onText) {
    room().open(onStatus, onText);
    return 1;
}

int WADAPI_CALL DapiRegister(const char*) {
    room().catchUp();
    return 1;
}

int WADAPI_CALL DapiGetAllText(const char*) {
    room().catchUp();
    room().sendText();
    return 1;
}

int WADAPI_CALL DapiCommunicate(const char*, int, char* target, char* message) {
    room().catchUp();
    const char* status = room().deliver(target ? target : "", message ? message : "");
    room().reportStatus(status);
    return 1;
}

int WADAPI_CALL DapiUnregister(const char*) {
    return 1;
}

int WADAPI_CALL KillDDE(void) {
    room().close();
    return 1;
}

void DemoSetPace(int ms) {
    room().setPace(ms);
}

void DemoStep(int moves) {
    for (int i = 0; i < moves; ++i) {
        room().move();
    }
}

void DemoReset(unsigned seed) {
    room().reset(seed);
}
}
