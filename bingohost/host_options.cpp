#include "host_options.h"

#include <QLocale>
#include <QUrl>
#include <cmath>

namespace {

const QString kChat = QStringLiteral("chat");
const QString kNick = QStringLiteral("nick");
const QString kPace = QStringLiteral("pace");
const QString kWait = QStringLiteral("wait");
const QString kGames = QStringLiteral("games");
const QString kJackpot = QStringLiteral("jackpot");
const QString kScores = QStringLiteral("scores");
const QString kCaCertificates = QStringLiteral("ca-certificates");
const QString kVerify = QStringLiteral("verify");

constexpr int kMaxGames = 1000000;

// Seconds with an optional fraction, as "4" or "0.5", read in milliseconds.
std::optional<std::chrono::milliseconds> seconds(const QString& text, double least, double most) {
    bool isNumber = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &isNumber);
    if (!isNumber || !std::isfinite(value) || value < least || value > most) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(std::llround(value * 1000));
}

} // namespace

HostCommandLine::HostCommandLine() {
    parser_.setApplicationDescription(
        QStringLiteral("Hosts bingo games in an IRC channel: calls the numbers, takes the cards "
                       "players register by private message and judges their claims.\n"
                       "The server password, if the server wants one, is read from the "
                       "environment variable %1.")
            .arg(QLatin1StringView(kPasswordVariable)));
    parser_.addOptions({
        {kChat,
         QStringLiteral("The channel to host in: irc://SERVER[:PORT]/CHANNEL, or ircs:// for TLS "
                        "(port 6667, or 6697 with TLS, when none is given)."),
         QStringLiteral("address")},
        {kNick, QStringLiteral("The host's nick (default BingoHost)."), QStringLiteral("name")},
        {kPace, QStringLiteral("Seconds between two calls (default 4)."),
         QStringLiteral("seconds")},
        {kWait,
         QStringLiteral("Seconds a game waits for cards before the calls begin (default 60)."),
         QStringLiteral("seconds")},
        {kGames, QStringLiteral("How many games to play (default: until stopped)."),
         QStringLiteral("count")},
        {kJackpot,
         QStringLiteral("The jackpot of every game: four-corners, inner-square or none "
                        "(default: four-corners and inner-square in turn)."),
         QStringLiteral("pattern")},
        {kScores, QStringLiteral("Keep the wins per nick in this file between runs."),
         QStringLiteral("file")},
        {kCaCertificates,
         QStringLiteral("With ircs://, also trust the certificate authorities in this PEM file."),
         QStringLiteral("file")},
        {kVerify,
         QStringLiteral("Check a draw instead of hosting: bingohost --verify SEED GAME "
                        "[COMMITMENT] prints the commitment and the order of the calls that the "
                        "seed gives for that game, and whether the commitment matches the one "
                        "given (exit code 0 when it does or none is given, 1 when not).")},
    });
    parser_.addHelpOption();
    parser_.addVersionOption();
}

HostCommandLine::Outcome HostCommandLine::parse(const QStringList& arguments) {
    if (!parser_.parse(arguments)) {
        error_ = parser_.errorText();
        return Outcome::Fail;
    }
    if (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"))) {
        return Outcome::ShowHelp;
    }
    if (parser_.isSet(QStringLiteral("version"))) {
        return Outcome::ShowVersion;
    }
    if (parser_.isSet(kVerify)) {
        return readDrawToVerify() ? Outcome::Verify : Outcome::Fail;
    }
    return readOptions() ? Outcome::Run : Outcome::Fail;
}

bool HostCommandLine::readDrawToVerify() {
    const auto fail = [this](const QString& why) {
        error_ = why;
        return false;
    };
    if (parser_.optionNames() != QStringList{kVerify}) {
        return fail(QStringLiteral("--verify checks a draw and hosts nothing: give it no other "
                                   "option."));
    }
    const QStringList arguments = parser_.positionalArguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        return fail(QStringLiteral("--verify takes the seed, the game number and, when you have "
                                   "it, the commitment: bingohost --verify SEED GAME "
                                   "[COMMITMENT]."));
    }
    const auto seed = bytesFromHex(arguments.at(0).toStdString());
    if (!seed) {
        return fail(
            QStringLiteral("The seed is 64 hexadecimal digits, not \"%1\".").arg(arguments.at(0)));
    }
    const auto game = gameFromText(arguments.at(1).toStdString());
    if (!game) {
        return fail(QStringLiteral("The game number is a whole number from 1 to 999999999, not "
                                   "\"%1\".")
                        .arg(arguments.at(1)));
    }
    drawToVerify_ = {*seed, *game, std::nullopt};
    if (arguments.size() == 3) {
        drawToVerify_.commitment = bytesFromHex(arguments.at(2).toStdString());
        if (!drawToVerify_.commitment) {
            return fail(QStringLiteral("The commitment is 64 hexadecimal digits, the SHA-256 of "
                                       "the host's seal, not \"%1\".")
                            .arg(arguments.at(2)));
        }
    }
    return true;
}

bool HostCommandLine::readOptions() {
    const auto fail = [this](const QString& why) {
        error_ = why;
        return false;
    };
    if (!parser_.positionalArguments().isEmpty()) {
        return fail(QStringLiteral("Unexpected argument \"%1\".")
                        .arg(parser_.positionalArguments().constFirst()));
    }
    if (!parser_.isSet(kChat)) {
        return fail(QStringLiteral("Give the channel to host in with --chat "
                                   "irc://SERVER[:PORT]/CHANNEL."));
    }
    const QString address = parser_.value(kChat);
    if (!QUrl(address.trimmed()).userInfo().isEmpty()) {
        return fail(QStringLiteral("Put no name or password in the chat address: give the nick "
                                   "with --nick and the password in the environment variable %1.")
                        .arg(QLatin1StringView(kPasswordVariable)));
    }
    QString problem;
    const std::optional<ChatAddress> chat = ChatAddress::parse(address, &problem);
    if (!chat) {
        return fail(problem);
    }
    options_.chat = *chat;

    if (parser_.isSet(kNick)) {
        options_.nick = parser_.value(kNick);
        if (options_.nick.isEmpty()) {
            return fail(QStringLiteral("Give a nick with --nick: the name the host goes by."));
        }
        if (const QString nickError = nickProblem(options_.nick); !nickError.isEmpty()) {
            return fail(nickError);
        }
    }
    if (parser_.isSet(kPace)) {
        const auto pace = seconds(parser_.value(kPace), 0.1, 3600);
        if (!pace) {
            return fail(QStringLiteral("--pace takes the seconds between calls, from 0.1 to 3600, "
                                       "not \"%1\".")
                            .arg(parser_.value(kPace)));
        }
        options_.pace = *pace;
    }
    if (parser_.isSet(kWait)) {
        const auto wait = seconds(parser_.value(kWait), 0, 86400);
        if (!wait) {
            return fail(QStringLiteral("--wait takes the seconds to wait for cards, from 0 to "
                                       "86400, not \"%1\".")
                            .arg(parser_.value(kWait)));
        }
        options_.wait = *wait;
    }
    if (parser_.isSet(kGames)) {
        bool isNumber = false;
        options_.games = parser_.value(kGames).trimmed().toInt(&isNumber);
        if (!isNumber || options_.games < 1 || options_.games > kMaxGames) {
            return fail(QStringLiteral("--games takes how many games to play, from 1 to %1, not "
                                       "\"%2\".")
                            .arg(kMaxGames)
                            .arg(parser_.value(kGames)));
        }
    }
    if (parser_.isSet(kJackpot)) {
        const QString jackpot = parser_.value(kJackpot);
        if (jackpot == u"four-corners") {
            options_.jackpot = JackpotChoice::FourCorners;
        } else if (jackpot == u"inner-square") {
            options_.jackpot = JackpotChoice::InnerSquare;
        } else if (jackpot == u"none") {
            options_.jackpot = JackpotChoice::None;
        } else {
            return fail(QStringLiteral("--jackpot takes four-corners, inner-square or none, not "
                                       "\"%1\".")
                            .arg(jackpot));
        }
    }
    if (parser_.isSet(kScores)) {
        options_.scoresPath = parser_.value(kScores);
        if (options_.scoresPath.isEmpty()) {
            return fail(QStringLiteral("--scores takes the file to keep the wins in."));
        }
    }
    if (parser_.isSet(kCaCertificates)) {
        options_.caCertificates = parser_.value(kCaCertificates);
        if (!options_.chat.secure) {
            return fail(QStringLiteral("--ca-certificates is for a chat address with ircs://."));
        }
    }
    return true;
}
