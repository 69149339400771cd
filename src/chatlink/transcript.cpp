#include "transcript.h"

#include "board/model.h"
#include "chatlink/chat_link.h"
#include "core/codepage.h"
#include "core/text.h"
#include "core/user_interface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLatin1StringView>
#include <QSaveFile>
#include <QStringView>
#include <array>
#include <utility>

const QString Transcript::kHostBanner =
    QStringLiteral("***") + QChar(0x00A0) + QStringLiteral("Kobi Lask B") + QChar(0x00A1) +
    QStringLiteral("ngo Ca") + QChar(0x017D) + QChar(0x008F) + QStringLiteral("er") +
    QChar(0x00A0) + QStringLiteral("***");

namespace {

const QLatin1StringView kScratchFile("temp.tmp");

// The upper-case form is taken character by character, so that every position in it is the
// same position in the text and a cut found in the form applies to the text.
char16_t upper(char16_t c) {
    if (c < 0x80) {
        return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
    }
    return char16_t(QChar::toUpper(char32_t(c)));
}

// Finds a marker (upper-case ASCII) in the upper-case form of a text, searching from the end and
// skipping by the marker's own letters (Horspool backwards): the last new game is usually near
// the end of the chat, and one pass that skips most characters reads even a chat without it.
class UpperFormMarker {
public:
    explicit UpperFormMarker(QLatin1StringView marker) : marker_(marker) {
        for (int c = 0; c < 256; ++c) {
            shift_[std::size_t(c)] = shiftFor(upper(char16_t(c)));
        }
        for (qsizetype j = 1; j < marker_.size(); ++j) {
            if (marker_.at(j) == marker_.at(0)) {
                shiftAfterFirst_ = j;
                break;
            }
        }
    }

    qsizetype size() const { return marker_.size(); }

    // The last position where the upper-case form of text holds the marker, or -1.
    qsizetype lastIndexIn(QStringView text) const {
        const qsizetype k = marker_.size();
        const char16_t* p = text.utf16();
        qsizetype i = text.size() - k;
        while (i >= 0) {
            const char16_t c = p[i];
            qsizetype s = c < 256 ? shift_[c] : shiftFor(upper(c));
            if (s == 0) {
                qsizetype j = 1;
                while (j < k && upper(p[i + j]) == at(j)) {
                    ++j;
                }
                if (j == k) {
                    return i;
                }
                s = shiftAfterFirst_;
            }
            i -= s;
        }
        return -1;
    }

    bool isIn(QStringView text) const { return lastIndexIn(text) >= 0; }

private:
    char16_t at(qsizetype j) const { return char16_t(marker_.at(j).unicode()); }

    // How far the window start moves left when the character there reads as u; 0 when u is the
    // marker's first letter and the window must be compared.
    qsizetype shiftFor(char16_t u) const {
        if (u == at(0)) {
            return 0;
        }
        for (qsizetype j = 1; j < marker_.size(); ++j) {
            if (u == at(j)) {
                return j;
            }
        }
        return marker_.size();
    }

    QLatin1StringView marker_;
    std::array<unsigned char, 256> shift_{};
    qsizetype shiftAfterFirst_ = marker_.size();
};

const UpperFormMarker kNewGame{QLatin1StringView("STARTING NEW GAME")};
const UpperFormMarker kYourHostIs{QLatin1StringView("YOUR HOST IS ")};

bool isHostLine(const QString& line) {
    return line.contains(Transcript::kHostBanner) || kYourHostIs.isIn(line) || kNewGame.isIn(line);
}

// The lines of a text of either form, each made a string by toText.
template <class View, class ToText> QStringList linesOf(View text, ToText toText) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start <= n) {
        qsizetype end = text.indexOf('\r', start);
        if (end < 0) {
            end = n;
        }
        const View line = text.sliced(start, end - start);
        if (!trimSpaces(line).isEmpty()) {
            lines.append(toText(line));
        }
        start = end + 1;
        if (start < n && text[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

} // namespace

Transcript::Transcript(Model& model, ChatLink& link, UserInterface& ui, QString dataFolder)
    : model_(model), link_(link), ui_(ui), dataFolder_(std::move(dataFolder)) {
    ChatReader::notePairsIn(model_.chatText);
}

QString Transcript::callTextFor(int n) {
    return QStringLiteral(" %1 - %2 ").arg(QChar(u"BINGO"[(n - 1) / 15])).arg(n);
}

void Transcript::fillCallTexts() {
    for (int n = 1; n <= 75; ++n) {
        model_.callText(n) = callTextFor(n);
    }
}

ChatReader::Reading Transcript::readCalls() {
    return reader_.read(model_.chatText, model_.hostName);
}

ChatLines Transcript::refreshTranscript() {
    link_.getAllText();
    writeScratchFile();
    // The lines come from the text itself, not from reading the scratch file back, so a working
    // folder that cannot be written does not cost the host.
    return ChatLines(model_.chatText.bytes(), model_.chatText.cutAt());
}

QString Transcript::scratchPath() const {
    return QDir(dataFolder_).filePath(kScratchFile);
}

void Transcript::writeScratchFile() const {
    // Others may read the scratch file, so it is replaced whole, never left half written. A link
    // in its place is removed first, so that nothing is written through it to another file.
    const QString path = scratchPath();
    if (QFileInfo(path).isSymLink()) {
        QFile::remove(path);
    }
    // Written from the chat's own bytes, not from a copy with the line end added: the chat may be
    // long. A write that fails leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    const QByteArrayView text = model_.chatText.cutText();
    if (file.write(text.data(), text.size()) != text.size() || file.write("\r\n", 2) != 2 ||
        !file.flush()) {
        file.cancelWriting();
    }
    file.commit();
}

void Transcript::findHost() {
    const QString host = hostFrom(refreshTranscript());
    if (!host.isNull()) {
        model_.hostName = host;
    }
}

bool Transcript::hostKnown() {
    if (isBlank(model_.hostName)) {
        findHost();
    }
    return !isBlank(model_.hostName);
}

void Transcript::refreshHostName() {
    model_.hostName.clear();
    findHost();
    ui_.focusHostBox();
}

QStringList Transcript::splitLines(QByteArrayView chatText) {
    return ChatLines(chatText.toByteArray(), 0).toStringList();
}

QStringList Transcript::splitLines(const QString& chatText) {
    return linesOf(QStringView(chatText), [](QStringView line) { return line.toString(); });
}

QString Transcript::hostFrom(const ChatLines& lines) {
    // From the last line up: the lines are widened one by one, and the host's line is near the end.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString line = lines.at(i);
        if (!isHostLine(line)) {
            continue;
        }
        const qsizetype colon = line.lastIndexOf(u':');
        if (colon < 0) {
            return QString();
        }
        // A lone line feed inside a line starts a new line on the screen: the name is on it.
        QStringView speaker = QStringView(line).first(colon);
        speaker = speaker.sliced(speaker.lastIndexOf(u'\n') + 1);
        QString name = trimSpaces(withoutControlCharacters(speaker)).toString();
        // An empty name is still a name found: it must not read as "none found".
        return name.isNull() ? QStringLiteral("") : name;
    }
    return QString();
}
