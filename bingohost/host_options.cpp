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
const QString kSasl = QStringLiteral("sasl");
const QString kClientCertificate = QStringLiteral("client-cert");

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
                       "The password of the account (with --sasl), or else the server password "
                       "if the server wants one, is read from the environment variable %1; with "
                       "--sasl and no %1 it is asked for on the terminal.")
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
        {kSasl,
         QStringLiteral("Log in to this account with its password (SASL PLAIN) as the host "
                        "connects; without the login it does not go on."),
         QStringLiteral("account")},
        {kClientCertificate,
         QStringLiteral("With ircs://, show the server this client certificate (a PEM file with "
                        "the certificate and its key) and, without --sasl, log in to the account "
                        "it is registered to (SASL EXTERNAL)."),
         QStringLiteral("file")},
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
    return readOptions() ? Outcome::Run : Outcome::Fail;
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
    if (parser_.isSet(kSasl)) {
        options_.saslAccount = parser_.value(kSasl).trimmed();
        if (options_.saslAccount.isEmpty()) {
            return fail(QStringLiteral("--sasl takes the name of the account to log in to."));
        }
        if (const QString problem = accountProblem(options_.saslAccount); !problem.isEmpty()) {
            return fail(problem);
        }
    }
    if (parser_.isSet(kClientCertificate)) {
        options_.clientCertificate = parser_.value(kClientCertificate);
        if (!options_.chat.secure) {
            return fail(QStringLiteral("--client-cert is for a chat address with ircs://."));
        }
        QString problem;
        if (!ClientCertificate::read(options_.clientCertificate, &problem)) {
            return fail(problem);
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
