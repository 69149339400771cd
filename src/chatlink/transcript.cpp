// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript.h"

#include "chatlink/chat_state.h"
#include "core/chat.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/user_interface.h"
#include "rules/wire_forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLatin1StringView>
#include <QStringView>
#include <utility>

const QString Transcript::kHostBanner =
    QStringLiteral("***") + QChar(0x00A0) + QStringLiteral("Kobi Lask B") + QChar(0x00A1) +
    QStringLiteral("ngo Ca") + QChar(0x017D) + QChar(0x008F) + QStringLiteral("er") +
    QChar(0x00A0) + QStringLiteral("***");

namespace {

const QLatin1StringView kScratchFile("temp.tmp");

// The banner as it stands, the two markers in any case and anywhere: a remark that mentions a new
// game still names its speaker.
bool isHostLine(const QString& line) {
    return line.contains(Transcript::kHostBanner) ||
           line.contains(u"YOUR HOST IS ", Qt::CaseInsensitive) ||
           line.contains(QLatin1StringView(kNewGameMarker.data(), qsizetype(kNewGameMarker.size())),
                         Qt::CaseInsensitive);
}

} // namespace

Transcript::Transcript(ChatState& state, Chat& chat, UserInterface& ui, QString dataFolder)
    : state_(state), chat_(chat), ui_(ui), dataFolder_(std::move(dataFolder)) {
    ChatReader::notePairsIn(chat_.text());
}

QString Transcript::callTextFor(int n) {
    return QString::fromStdString(chatCallText(n));
}

ChatReader::Reading Transcript::readCalls() {
    return reader_.read(chat_.text(), state_.hostName);
}

ChatLines Transcript::refreshTranscript() {
    chat_.fetchText();
    writeScratchFile();
    // The lines come from the text itself, not from reading the scratch file back, so a working
    // folder that cannot be written does not cost the host.
    return ChatLines(chat_.text().bytes(), chat_.text().cutAt());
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
    // long.
    writeTextFile(path, chat_.text().cutText(), "\r\n");
}

void Transcript::findHost() {
    const QString host = hostFrom(refreshTranscript());
    if (!host.isNull()) {
        state_.hostName = host;
    }
}

bool Transcript::fetchHostIfBlank() {
    if (isBlank(state_.hostName)) {
        findHost();
    }
    return !isBlank(state_.hostName);
}

void Transcript::refreshHostName() {
    state_.hostName.clear();
    findHost();
    ui_.focusHostBox();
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
