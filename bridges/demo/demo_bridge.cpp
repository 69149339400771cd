// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the chat bridge: an in-process chat room with a simulated bingo host. The host
// (the shared host engine) greets, takes card registrations, calls the numbers at a steady pace
// and judges BINGO and JACKPOT claims, all in the chat that DapiGetAllText hands over. The host's
// clock moves on from the wall clock whenever the program calls in; there are no threads.
#include "chatlink/wadapi.h"
#include "host/host_engine.h"
#include "rules/wire_forms.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <system_error>

extern "C" {
// For tests and tools only; the program never calls these.
// Milliseconds per call of the host (the host's whole clock runs at that speed); 0 stops the
// clock, so that only DemoStep moves the host.
void DemoSetPace(int ms);
// Lets the host make this many moves at once.
void DemoStep(int moves);
// Moves the host's clock on by this many milliseconds of its own time, and lets the host make the
// moves then due.
void DemoAdvance(int ms);
// Starts the room afresh: an empty chat and the first game, its calls drawn from seed.
void DemoReset(unsigned seed);
// Answers the next this many messages busy, as a chat that has no room for them; none reaches
// the room.
void DemoAnswerBusy(int tries);
}

namespace {

const std::string kHost = "Nell Brightwater";
// The host names the player in the third person ("Guest wins game 1"): a name, not "you".
const std::string kPlayer = "Guest";
const char* const kLogFile = "demo-chat.log";
constexpr std::chrono::milliseconds kCallPace{4000};
// A chat window keeps only so much; older lines scroll away.
constexpr std::size_t kMaxLines = 3000;
// Coming back after a long while does not replay every move missed.
constexpr auto kMaxCatchUp = 100 * kCallPace;
// The log keeps to its last megabyte: past that, it is cut to its last half megabyte, so that it
// is not rewritten at every line.
constexpr std::uintmax_t kMaxLogBytes = 1024 * 1024;
constexpr std::uintmax_t kLogBytesKept = kMaxLogBytes / 2;

// The simulated host seals its draws like any host, from the system's random device, unless a
// test asked for a seed.
class DeviceRandomSource final : public HostRandomSource {
public:
    DrawSeed drawSeed() override {
        std::random_device device;
        return drawSeedFrom(device);
    }
};

HostSettings demoSettings() {
    HostSettings settings;
    settings.hostName = kHost;
    settings.pace = kCallPace;
    settings.registrationWait = std::chrono::seconds(60);
    // One player: once they have registered, nobody else is waited for.
    settings.startAfterFirstCard = 2 * kCallPace;
    settings.pauseBetweenGames = 3 * kCallPace;
    return settings;
}

// Keeps the tail of the file from a line start. Rewritten in place, not replaced, so that a
// `tail -f` watching it goes on.
std::uintmax_t trimLog(const char* path) {
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (text.size() > kLogBytesKept) {
        const std::size_t lineStart = text.find('\n', text.size() - kLogBytesKept);
        text.erase(0, lineStart == std::string::npos ? text.size() : lineStart + 1);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return text.size();
}

class ChatRoom final : public HostOutput {
public:
    void open(WadapiStatusCallback onStatus, WadapiTextCallback onText) {
        onStatus_ = onStatus;
        onText_ = onText;
        std::error_code error;
        logBytes_ = std::filesystem::file_size(kLogFile, error);
        if (error) {
            logBytes_ = 0;
        } else if (logBytes_ > kMaxLogBytes) {
            logBytes_ = trimLog(kLogFile);
        }
        log_.open(kLogFile, std::ios::app | std::ios::binary);
        logLine("----- the chat opens -----");
        if (!engine_) {
            restart(std::make_unique<DeviceRandomSource>());
            step(); // the host greets at once
        }
        restartClock();
    }

    void close() {
        onStatus_ = nullptr;
        onText_ = nullptr;
        log_.close();
    }

    void reset(unsigned seed) { restart(std::make_unique<SeededRandomSource>(seed)); }

    void setPace(int ms) {
        paceMs_ = std::max(0, ms);
        restartClock();
    }

    // Moves the host's clock on by the wall-clock time since the last look, at the set speed,
    // and lets the host make every move that is then due.
    void catchUp() {
        if (paceMs_ == 0) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            (now - lastLook_) * kCallPace.count() / paceMs_);
        lastLook_ = now;
        engine_->advanceTo(engine_->now() +
                           std::min<std::chrono::milliseconds>(elapsed, kMaxCatchUp));
    }

    void advance(std::chrono::milliseconds duration) {
        engine_->advanceTo(engine_->now() + std::max(duration, std::chrono::milliseconds{0}));
    }

    void step() { engine_->makeNextMove(); }

    std::string allText() const {
        std::string text;
        for (const std::string& line : lines_) {
            text += line;
            text += "\r\n";
        }
        return text;
    }

    void answerBusy(int tries) { busyTries_ = std::max(0, tries); }

    // A message from the player; the answer is the status reported for it.
    const char* deliver(const std::string& target, const std::string& message) {
        if (busyTries_ > 0) {
            --busyTries_;
            return "6";
        }
        say(kPlayer, message);
        if (target != kHost) {
            addLine("*** Nobody called \"" + target + "\" is here to read that ***");
            return "3";
        }
        engine_->receivePrivate(engine_->now(), kPlayer, message);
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

    // What the host says. The chat shows the one player's view, so a private answer to them
    // appears like any other line of the host's.
    void sayInChannel(const std::string& text) override { say(kHost, text); }
    void sayToPlayer(const std::string&, const std::string& text) override { say(kHost, text); }
    // The chat window's call form: name, colon, two spaces, the call, one closing space.
    void sayCall(int number, const std::string&) override { say(kHost, chatCallText(number)); }

private:
    // An empty chat and a fresh host, whose first move opens its first game.
    void restart(std::unique_ptr<HostRandomSource> random) {
        lines_.clear();
        busyTries_ = 0;
        // The host's clock goes on from where it stood.
        const HostTime start = engine_ ? engine_->now() : HostTime{0};
        engine_.reset();
        random_ = std::move(random);
        engine_ = std::make_unique<HostEngine>(demoSettings(), *this, *random_, start);
        restartClock();
    }

    void say(const std::string& who, const std::string& text) { addLine(who + ": " + text); }

    void addLine(const std::string& line) {
        lines_.push_back(line);
        while (lines_.size() > kMaxLines) {
            lines_.pop_front();
        }
        logLine(line);
    }

    void logLine(const std::string& line) {
        if (!log_) {
            return;
        }
        log_ << line << '\n';
        log_.flush();
        logBytes_ += line.size() + 1;
        if (logBytes_ > kMaxLogBytes) {
            log_.close();
            logBytes_ = trimLog(kLogFile);
            log_.open(kLogFile, std::ios::app | std::ios::binary);
        }
    }

    void restartClock() { lastLook_ = std::chrono::steady_clock::now(); }

    WadapiStatusCallback onStatus_ = nullptr;
    WadapiTextCallback onText_ = nullptr;
    std::ofstream log_;
    std::uintmax_t logBytes_ = 0;
    int paceMs_ = int(kCallPace.count());
    int busyTries_ = 0;
    std::chrono::steady_clock::time_point lastLook_ = std::chrono::steady_clock::now();

    std::deque<std::string> lines_;
    std::unique_ptr<HostRandomSource> random_;
    std::unique_ptr<HostEngine> engine_;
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
        room().step();
    }
}

void DemoAdvance(int ms) {
    room().advance(std::chrono::milliseconds(ms));
}

void DemoReset(unsigned seed) {
    room().reset(seed);
}

void DemoAnswerBusy(int tries) {
    room().answerBusy(tries);
}
}
