#include "chat_reader.h"

#include "core/byte_scan.h"
#include "core/chat_text.h"
#include "core/codepage.h"
#include "core/text.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr QByteArrayView kMarker("STARTING NEW GAME");
constexpr qsizetype kMarkerSize = 17;
// Where a marker may stand: the G of STARTING and the W of NEW, four apart in any case, are rare
// together in a chat.
constexpr ByteScan::BytePair kMarkerPair{'g', 'w', 4, true};
constexpr qsizetype kPairInMarker = 7;
// Where a call may stand: the colon after the name and the hyphen of the call text.
constexpr ByteScan::BytePair kCallPair{':', '-', 5, false};
// From the colon to the end of the longest call text, ":  O - 75 ".
constexpr qsizetype kColonToCallEnd = 10;
// How much of the host's line before the marker, and of the whole, tells a new game apart.
constexpr qsizetype kFingerprintBeforeMarker = 256;
constexpr qsizetype kFingerprintSize = 1024;

// The marker is looked for in the upper-case form of the text, character by character, so each
// byte of the form stands where its byte does. In code page 1252 only a to z have an upper case
// among the marker's letters; the table is built from the characters all the same.
const std::array<char16_t, 256> kUpperCase = [] {
    std::array<char16_t, 256> upper{};
    for (std::size_t b = 0; b < upper.size(); ++b) {
        upper[b] = char16_t(QChar::toUpper(char32_t(widenByte(char(b)))));
    }
    return upper;
}();

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool markerAt(const char* text, qsizetype at) {
    for (qsizetype j = 0; j < kMarkerSize; ++j) {
        if (kUpperCase[static_cast<unsigned char>(text[at + j])] != char16_t(kMarker[j])) {
            return false;
        }
    }
    return true;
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

// The last marker that counts, among those starting in [from, the end of the text); the text
// read begins at textStart. -1 when there is none.
qsizetype lastNewGame(QByteArrayView text, qsizetype textStart, qsizetype from, const Host& host) {
    LineStarts lines(text, textStart);
    const qsizetype end = text.size() - kMarkerSize + 1 + kPairInMarker; // for the pair's G
    qsizetype before = end;
    while (before > from + kPairInMarker) {
        const qsizetype g =
            ByteScan::findPairBackward(text.data(), from + kPairInMarker, before, kMarkerPair);
        if (g < 0) {
            return -1;
        }
        const qsizetype marker = g - kPairInMarker;
        if (markerAt(text.data(), marker) &&
            (!host.known || host.begins(text, lines.of(marker), ':'))) {
            return marker;
        }
        before = g;
    }
    return -1;
}

// The number whose call text, " L - N " with N in 1..75 without a leading zero and L its letter
// of "BINGO", stands at text[at...], or 0.
int callAt(QByteArrayView text, qsizetype at) {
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
    if (number > 75 || letter != "BINGO"[(number - 1) / 15]) {
        return 0;
    }
    return number;
}

// Flags the calls whose colon stands at colonFrom or later, in the text read from textStart.
void recogniseFrom(QByteArrayView text, qsizetype textStart, qsizetype colonFrom, const Host& host,
                   std::array<bool, 76>& called) {
    if (!host.bytes) {
        return;
    }
    const qsizetype h = host.size();
    const qsizetype end = text.size() - kCallPair.distance;
    colonFrom = std::max(colonFrom, textStart + h);
    for (qsizetype colon = ByteScan::findPair(text.data(), colonFrom, end, kCallPair); colon >= 0;
         colon = ByteScan::findPair(text.data(), colon + 1, end, kCallPair)) {
        const qsizetype start = colon - h;
        if ((start > textStart && !isLineEnd(text[start - 1])) || text[colon + 1] != ' ' ||
            !host.begins(text, start, ':')) {
            continue;
        }
        if (const int n = callAt(text, colon + 2)) {
            called[std::size_t(n)] = true;
        }
    }
}

} // namespace

QByteArrayView ChatReader::newGameCut(QByteArrayView text, const QString& host) {
    const qsizetype marker = lastNewGame(text, 0, 0, Host(host));
    return marker < 0 ? text : text.sliced(marker + kMarkerSize);
}

void ChatReader::recogniseCalls(QByteArrayView text, const QString& host,
                                std::array<bool, 76>& called) {
    recogniseFrom(text, 0, 0, Host(host), called);
}

ChatReader::Reading ChatReader::read(ChatText& chat, const QString& host) {
    const QByteArrayView text = chat.bytes();
    const Host name(host);
    // The last read still holds when the text only grew since, from the same start, for the
    // same host: then only what ends in the new part can be new.
    const bool grew = start_ >= 0 && host == host_ && chat.keptSinceRead() >= readTo_ &&
                      (chat.cutAt() == start_ || chat.cutAt() == cutAt_);
    if (grew) {
        const qsizetype marker =
            lastNewGame(text, start_, std::max(cutAt_, readTo_ - (kMarkerSize - 1)), name);
        if (marker >= 0) {
            cutAt_ = marker + kMarkerSize;
            called_ = {};
            recogniseFrom(text, cutAt_, cutAt_, name, called_);
        } else {
            recogniseFrom(text, cutAt_, readTo_ - kColonToCallEnd + 1, name, called_);
        }
    } else {
        host_ = host;
        start_ = chat.cutAt();
        const qsizetype marker = lastNewGame(text, start_, start_, name);
        cutAt_ = marker >= 0 ? marker + kMarkerSize : start_;
        called_ = {};
        recogniseFrom(text, cutAt_, cutAt_, name, called_);
    }
    readTo_ = text.size();
    chat.setCutAt(cutAt_);
    chat.markRead();

    Reading reading;
    reading.called = called_;
    noteNewGame(text, cutAt_ > start_ ? cutAt_ - kMarkerSize : -1, grew, reading);
    return reading;
}

void ChatReader::noteNewGame(QByteArrayView text, qsizetype marker, bool positionsHold,
                             Reading& reading) {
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
    }
    NewGame& noted = lastNewGame_ ? *lastNewGame_ : lastNewGame_.emplace();
    if (!same) {
        const qsizetype lineStart = LineStarts(text, 0).of(marker);
        noted.markerOffset = marker - std::max(lineStart, marker - kFingerprintBeforeMarker);
    }
    // The fingerprint grows with what follows the marker, up to its size.
    const qsizetype from = marker - noted.markerOffset;
    noted.fingerprint =
        text.sliced(from, std::min(kFingerprintSize, text.size() - from)).toByteArray();
    noted.at = marker;
}
