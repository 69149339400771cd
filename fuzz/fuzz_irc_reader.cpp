// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as what an IRC server sends, arriving in chunks of any size (the first four bytes
// choose the cuts). The line reader gives the same lines however the bytes are cut, none longer
// than a line may be on the wire; every line parses or is dropped; the lines the client would
// write in answer (PONG with the server's token, a message to any target it names) never hold
// CR, LF or NUL before their end and are at most as long as allowed; the decoder reads UTF-8 as
// Qt does and anything else byte by byte; and the channel's transcript, taken past its bound,
// holds only whole lines and stays within the bound.
#include "fuzz_support.h"

#include "irc/irc_connection.h"
#include "irc/irc_message.h"
#include "irc/irc_transcript.h"

#include <QList>
#include <QStringDecoder>
#include <random>

namespace {

void checkWritten(const QByteArray& line, qsizetype maxBytes) {
    if (line.isEmpty()) {
        return;
    }
    FUZZ_CHECK(line.size() <= maxBytes && line.size() <= IrcMessage::kMaxLineBytes);
    FUZZ_CHECK(line.endsWith("\r\n"));
    const QByteArrayView body = QByteArrayView(line).chopped(2);
    FUZZ_CHECK(!body.contains('\r') && !body.contains('\n') && !body.contains('\0'));
}

// A transcript a few lines short of its bound, made once, for inputs to take past it.
const IrcTranscript& nearlyFull() {
    static const IrcTranscript transcript = [] {
        IrcTranscript t;
        IrcChatMessage message;
        message.nick = QStringLiteral("Sam");
        message.target = QStringLiteral("#bingo");
        message.text = QString(200, u'x');
        while (t.text().size() < IrcTranscript::kMaxBytes - 300) {
            t.add(message);
        }
        return t;
    }();
    return transcript;
}

QList<QByteArray> linesOf(IrcLineReader& reader) {
    QList<QByteArray> lines;
    while (const std::optional<QByteArray> line = reader.nextLine()) {
        lines.append(*line);
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzzBytes(data, size);
    std::uint32_t seed = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(4, input.size()); ++i) {
        seed = seed << 8 | static_cast<unsigned char>(input[i]);
    }
    std::minstd_rand cuts(seed);

    IrcLineReader whole;
    whole.append(input);
    const QList<QByteArray> wholeLines = linesOf(whole);
    IrcLineReader chunked;
    QList<QByteArray> chunkedLines;
    for (qsizetype at = 0; at < input.size();) {
        const qsizetype length = std::min<qsizetype>(
            input.size() - at, cuts() % 3 == 0 ? qsizetype(cuts() % 8) : qsizetype(cuts() % 700));
        chunked.append(QByteArrayView(input).sliced(at, length));
        at += length;
        // The connection reads the lines out after every chunk.
        chunkedLines += linesOf(chunked);
    }
    FUZZ_CHECK(chunkedLines == wholeLines);

    // One input in eight takes the transcript past its bound: copying it costs more than the rest.
    IrcTranscript transcript = seed % 8 == 0 ? nearlyFull() : IrcTranscript();
    int kind = 0;
    for (const QByteArray& line : wholeLines) {
        // Tags have a bound of their own beside the line's.
        const qsizetype tagBytes = line.startsWith('@') ? line.indexOf(' ') + 1 : 0;
        FUZZ_CHECK(!line.isEmpty() && tagBytes <= IrcMessage::kMaxTagBytes &&
                   line.size() - tagBytes <= IrcMessage::kMaxLineBytes - 2);
        FUZZ_CHECK(!line.contains('\n'));
        const std::optional<IrcMessage> message = IrcMessage::parse(line);
        if (!message) {
            continue;
        }
        FUZZ_CHECK(!message->command.isEmpty() && !message->command.contains(' '));
        checkWritten(IrcMessage::line("PONG", {}, message->parameter(0)),
                     IrcMessage::kMaxLineBytes);
        for (const QByteArray& parameter : message->parameters) {
            const QString decoded = decodeIrcText(parameter);
            FUZZ_CHECK(decoded.size() <= parameter.size());
            // Stateless: bytes cut off at the end are an error, not the start of what comes next.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom);
            const QString byQt = utf8(parameter);
            if (!utf8.hasError()) {
                FUZZ_CHECK(decoded == byQt);
            }
            // Room for the prefix the server puts before our line when it passes it on.
            const qsizetype room = IrcMessage::kMaxLineBytes - qsizetype(parameter.size() % 200);
            checkWritten(IrcMessage::line("PRIVMSG", {parameter}, message->parameters.last(), room),
                         room);
        }
        IrcChatMessage chat;
        chat.kind = IrcChatMessage::Kind(kind++ % 4);
        chat.action = message->command.size() % 2 == 1;
        chat.nick = decodeIrcText(message->nick());
        chat.target = decodeIrcText(message->parameter(0));
        chat.text = decodeIrcText(message->parameter(1));
        transcript.add(chat);
        FUZZ_CHECK(transcript.text().size() <= IrcTranscript::kMaxBytes);
    }
    const QByteArray& text = transcript.text();
    FUZZ_CHECK(text.isEmpty() || text.endsWith("\r\n"));
    FUZZ_CHECK(!text.contains('\0'));
    // Every CR ends a line with the LF after it, and no LF stands alone.
    for (qsizetype at = text.indexOf('\r'); at >= 0; at = text.indexOf('\r', at + 1)) {
        FUZZ_CHECK(at + 1 < text.size() && text.at(at + 1) == '\n');
    }
    for (qsizetype at = text.indexOf('\n'); at >= 0; at = text.indexOf('\n', at + 1)) {
        FUZZ_CHECK(at > 0 && text.at(at - 1) == '\r');
    }
    return 0;
}
