// SPDX-License-Identifier: GPL-3.0-or-later
#include "chat_reader.h"

#include "core/byte_scan.h"
#include "core/chat_text.h"
#include "core/codepage.h"
#include "core/new_game_marker.h"
#include "core/text.h"
#include "rules/card.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr QByteArrayView kMarker(kNewGameMarker.data(), qsizetype(kNewGameMarker.size()));
constexpr qsizetype kMarkerSize = kMarker.size();
// Where a marker may stand: the G of STARTING and the W of NEW, four apart, are rare together in a
// chat.
constexpr ByteScan::BytePair kMarkerPair{'G', 'W', 4, false};
constexpr qsizetype kPairInMarker = 7;
// Where a call may stand: the colon after the name and the hyphen of the call text.
constexpr ByteScan::BytePair kCallPair{':', '-', 5, false};
// A marker or a call that ends after a position has the first byte of its pair at most 9 bytes
// before it: the G 10 bytes before the marker's end, the colon 9 or 10 before the call's.
constexpr qsizetype kPairBeforeEnd = 9;
// How much of the host's line before the marker, and of the whole, tells a new game apart.
constexpr qsizetype kFingerprintBeforeMarker = 256;
constexpr qsizetype kFingerprintSize = 1024;

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool markerAt(const char* text, qsizetype at) {
    return std::memcmp(text + at, kMarker.data(), std::size_t(kMarkerSize)) == 0;
}

// Where the spaces that end just before a position begin, not before from.
qsizetype spacesBefore(QByteArrayView text, qsizetype at, qsizetype from) {
    while (at > from && text[at - 1] == ' ') {
        --at;
    }
    return at;
}

// The host as the chat would show the name: its code page bytes, when it has them all. A name
// with a character the chat cannot hold matches no line.
struct Host {
    explicit Host(const QString& name) : bytes(toSingleByteExactly(name)), known(!isBlank(name)) {}

    bool begins(QByteArrayView text, qsizetype at, char after) const {
        const qsizetype size = bytes ? bytes->size() : 0;
        return bytes && at + size < text.size() &&
               std::memcmp(text.data() + at, bytes->constData(), std::size_t(size)) == 0 &&
               text[at + size] == after;
    }
    qsizetype size() const { return bytes ? bytes->size() : 0; }

    std::optional<QByteArray> bytes;
    bool known;
};

// The start of the line holding a position: after the last CR or LF before it, or the start of
// the text. Asked for positions in falling order, it reads each line end at most once.
class LineStarts {
public:
    LineStarts(QByteArrayView text, qsizetype textStart) : text_(text), textStart_(textStart) {}

    qsizetype of(qsizetype at) {
        if (at >= lineStart_ && at <= lastAsked_) {
            return lineStart_;
        }
        lastAsked_ = at;
        lineStart_ = at;
        while (lineStart_ > textStart_ && !isLineEnd(text_[lineStart_ - 1])) {
            --lineStart_;
        }
        return lineStart_;
    }

private:
    QByteArrayView text_;
    qsizetype textStart_;
    qsizetype lastAsked_ = -1;
    qsizetype lineStart_ = 0;
};

} // namespace

int ChatReader::callAt(QByteArrayView text, qsizetype at) {
    const qsizetype n = text.size();
    if (at + 7 > n || text[at] != ' ' || text[at + 2] != ' ' || text[at + 3] != '-' ||
        text[at + 4] != ' ') {
        return 0;
    }
    const char letter = text[at + 1];
    const char d1 = text[at + 5];
    if (d1 < '1' || d1 > '9') {
        return 0;
    }
    int number = d1 - '0';
    const char next = text[at + 6];
    if (next != ' ') {
        if (next < '0' || next > '9' || at + 8 > n || text[at + 7] != ' ') {
            return 0;
        }
        number = number * 10 + (next - '0');
    }
    if (number > kHighestNumber || letter != letterOf(number)) {
        return 0;
    }
    return number;
}

namespace {

// What a backward reading of a part of the text found: the host's last new game in it, and
// after that new game the last place of each call.
struct Found {
    Found() {
        lastCallAt.fill(-1);
        firstCallAt.fill(-1);
    }

    // Flags the calls that stand in the text cut at cutAt.
    void flagCalls(qsizetype cutAt, std::array<bool, 76>& called) const {
        for (std::size_t n = 1; n < lastCallAt.size(); ++n) {
            called[n] = called[n] || lastCallAt[n] >= cutAt;
        }
        for (const auto& [start, number] : callsRightAfterMarker) {
            if (start == cutAt) {
                called[std::size_t(number)] = true;
            }
        }
    }

    // Where each call of the text cut at cutAt stands, -1 where none does.
    void placeCalls(qsizetype cutAt, std::array<qsizetype, 76>& at) const {
        at.fill(-1);
        for (std::size_t n = 1; n < lastCallAt.size(); ++n) {
            if (lastCallAt[n] >= cutAt) {
                at[n] = std::max(firstCallAt[n], cutAt);
            }
        }
        for (const auto& [start, number] : callsRightAfterMarker) {
            if (start == cutAt) {
                at[std::size_t(number)] = start;
            }
        }
    }

    qsizetype marker = -1;
    // Calls that begin a line: after a CR or an LF, or at the start of the text read.
    std::array<qsizetype, 76> lastCallAt;
    // The first place of each call among those read: the reading goes backward, so the last one
    // it meets.
    std::array<qsizetype, 76> firstCallAt;
    // Calls right after a marker: they begin the text when that marker is the cut.
    std::vector<std::pair<qsizetype, int>> callsRightAfterMarker;
};

// The places where a marker's or a call's pair of bytes stands, from the end of the text down to
// from: among the places the chat noted as it came in, or else by reading the text.
class PairPlaces {
public:
    PairPlaces(QByteArrayView text, qsizetype from, const std::vector<qsizetype>* noted)
        : text_(text), from_(from), noted_(noted),
          before_(text.size() - ByteScan::pairsReach(kMarkerPair, kCallPair)) {
        if (noted_) {
            next_ = std::lower_bound(noted_->begin(), noted_->end(), before_) - noted_->begin();
        }
    }

    // The next place down, or -1.
    qsizetype next() {
        if (!noted_) {
            before_ =
                ByteScan::findPairsBackward(text_.data(), from_, before_, kMarkerPair, kCallPair);
            return before_;
        }
        if (next_ == 0 || (*noted_)[std::size_t(next_ - 1)] < from_) {
            return -1;
        }
        return (*noted_)[std::size_t(--next_)];
    }

private:
    QByteArrayView text_;
    qsizetype from_;
    const std::vector<qsizetype>* noted_;
    qsizetype before_;
    qsizetype next_ = 0;
};

// Reads the text backward from its end, down to the markers and calls whose pair of bytes stands
// at from or later, both in one reading. The text read begins at textStart. Stops at the host's
// last new game unless calls alone are asked for.
Found readBackward(QByteArrayView text, qsizetype textStart, qsizetype from, const Host& host,
                   bool withNewGames, const std::vector<qsizetype>* notedPlaces = nullptr) {
    Found found;
    const char* bytes = text.data();
    PairPlaces places(text, from, notedPlaces);
    // Spaces may stand before the host's name at the start of a line.
    const auto lineBeginsAt = [&](qsizetype at) {
        return at == textStart || isLineEnd(text[at - 1]);
    };
    // A line of the host's announces a new game when its message begins with the marker.
    const auto announces = [&](qsizetype marker) {
        if (!host.known) {
            return true;
        }
        const qsizetype name = spacesBefore(text, marker, textStart) - 1 - host.size();
        return name >= textStart && host.begins(text, name, ':') &&
               lineBeginsAt(spacesBefore(text, name, textStart));
    };
    for (qsizetype at = places.next(); at >= 0; at = places.next()) {
        const qsizetype marker = at - kPairInMarker;
        if (withNewGames && marker >= textStart && marker + kMarkerSize <= text.size() &&
            markerAt(bytes, marker) && announces(marker)) {
            found.marker = marker;
            return found;
        }
        const qsizetype start = at - host.size();
        if (start < textStart || text[at + 1] != ' ' || !host.begins(text, start, ':')) {
            continue;
        }
        const int number = ChatReader::callAt(text, at + 2);
        if (number == 0) {
            continue;
        }
        const qsizetype lineStart = spacesBefore(text, start, textStart);
        if (lineBeginsAt(lineStart)) {
            qsizetype& last = found.lastCallAt[std::size_t(number)];
            last = std::max(last, start);
            found.firstCallAt[std::size_t(number)] = start;
        } else if (lineStart - kMarkerSize >= textStart &&
                   markerAt(bytes, lineStart - kMarkerSize)) {
            found.callsRightAfterMarker.emplace_back(lineStart, number);
        }
    }
    return found;
}

} // namespace

void ChatReader::notePairsIn(ChatText& chat) {
    chat.notePairs(kMarkerPair, kCallPair);
}

ChatReader::Reading ChatReader::read(ChatText& chat, const QString& host) {
    const bool readBefore = start_ >= 0;
    const QByteArrayView text = chat.bytes();
    const Host name(host);
    const std::vector<qsizetype>* noted = chat.pairPlaces(kMarkerPair, kCallPair);
    std::array<qsizetype, 76> calledAt{};
    // The last read still holds when the text only grew since, from the same start, for the
    // same host: then only what ends in the new part can be new.
    const bool grew = readBefore && host == host_ && chat.keptSinceRead() >= readTo_ &&
                      (chat.cutAt() == start_ || chat.cutAt() == cutAt_);
    if (grew) {
        const Found found = readBackward(text, start_, std::max(start_, readTo_ - kPairBeforeEnd),
                                         name, true, noted);
        if (found.marker >= 0) {
            cutAt_ = found.marker + kMarkerSize;
            called_ = {};
        }
        found.flagCalls(cutAt_, called_);
        found.placeCalls(cutAt_, calledAt);
    } else {
        host_ = host;
        start_ = chat.cutAt();
        const Found found = readBackward(text, start_, start_, name, true, noted);
        cutAt_ = found.marker >= 0 ? found.marker + kMarkerSize : start_;
        called_ = {};
        found.flagCalls(cutAt_, called_);
        found.placeCalls(cutAt_, calledAt);
    }
    readTo_ = text.size();
    chat.setCutAt(cutAt_);
    chat.markRead();

    Reading reading;
    reading.called = called_;
    reading.calledAt = calledAt;
    noteNewGame(text, cutAt_ > start_ ? cutAt_ - kMarkerSize : -1, grew, readBefore, reading);
    return reading;
}

void ChatReader::noteNewGame(QByteArrayView text, qsizetype marker, bool positionsHold,
                             bool readBefore, Reading& reading) {
    if (marker < 0) {
        // Scrolled away or cleared: the game is remembered, but no longer where it stood.
        if (lastNewGame_ && !positionsHold) {
            lastNewGame_->at = -1;
        }
        return;
    }
    bool same = false;
    if (lastNewGame_) {
        const NewGame& last = *lastNewGame_;
        if (positionsHold && last.at >= 0) {
            same = marker == last.at;
        } else {
            const qsizetype from = marker - last.markerOffset;
            same = from >= 0 && text.sliced(from).startsWith(last.fingerprint);
        }
        reading.newGameBegan = !same;
    } else {
        // A new game already in the chat at the first read is the game being joined; one that
        // came in since is news, whatever was marked before it.
        reading.newGameBegan = readBefore;
    }
    if (!lastNewGame_) {
        lastNewGame_ = NewGame{};
    }
    NewGame& noted = *lastNewGame_;
    if (!same) {
        const qsizetype lineStart = LineStarts(text, 0).of(marker);
        noted.markerOffset = marker - std::max(lineStart, marker - kFingerprintBeforeMarker);
    }
    // The fingerprint grows with what follows the marker, up to its size.
    const qsizetype from = marker - noted.markerOffset;
    const qsizetype size = std::min(kFingerprintSize, text.size() - from);
    if (!same || size > noted.fingerprint.size()) {
        noted.fingerprint = text.sliced(from, size).toByteArray();
    }
    noted.at = marker;
}
