// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_options.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QUrl>
#include <cmath>

namespace {

// The options' long names, shared by the parser, the config-file check and readOptions, so each
// name is matched the same way everywhere.
const QString kChat = QStringLiteral("chat");
const QString kNick = QStringLiteral("nick");
const QString kPace = QStringLiteral("pace");
const QString kWait = QStringLiteral("wait");
const QString kGames = QStringLiteral("games");
const QString kJackpot = QStringLiteral("jackpot");
const QString kScores = QStringLiteral("scores");
const QString kCaCertificates = QStringLiteral("ca-certificates");
const QString kDisplay = QStringLiteral("display");
const QString kDisplayToken = QStringLiteral("display-token");
const QString kDisplayFiles = QStringLiteral("display-files");
const QString kConfig = QStringLiteral("config");
const QString kFlood = QStringLiteral("flood");
const QString kSasl = QStringLiteral("sasl");
const QString kClientCertificate = QStringLiteral("client-cert");
const QString kPasswordFromKeyring = QStringLiteral("password-from-keyring");
const QString kStorePassword = QStringLiteral("store-password-in-keyring");
const QString kForgetPassword = QStringLiteral("forget-password-in-keyring");

// What a --config file may set: every option that is not about the run itself.
const QStringList kFileOptions = {
    kChat,           kNick,  kPace,    kWait,         kGames, kJackpot,          kScores,
    kCaCertificates, kFlood, kDisplay, kDisplayFiles, kSasl,  kClientCertificate};

// IRC passes a password in one line of at most 512 bytes; anything longer is not one.
constexpr qint64 kMaxPasswordBytes = 512;
// Left out of kFileOptions together with config, display-token and the three keyring options, so a
// config file can never turn a run into a check or supply the display token.
const QString kVerify = QStringLiteral("verify");

// These are the upper bounds for --games and for the first number of --flood. The error messages
// quote them, so changing one also changes its message.
constexpr int kMaxGames = 1000000;
constexpr int kMaxFloodBurst = 100;

// Seconds with an optional fraction, as "4" or "0.5", read in milliseconds.
std::optional<std::chrono::milliseconds> seconds(const QString& text, double least, double most) {
    bool isNumber = false;
    // The C locale reads '.' as the decimal point whatever the user's locale, so "0.5" is half a
    // second and "0,5" is refused.
    const double value = QLocale::c().toDouble(text.trimmed(), &isNumber);
    // A NaN would pass both range comparisons, which is why isfinite is checked too. Both bounds
    // are inclusive.
    if (!isNumber || !std::isfinite(value) || value < least || value > most) {
        return std::nullopt;
    }
    // The value is rounded to the nearest millisecond: "2.5" gives 2500 ms.
    return std::chrono::milliseconds(std::llround(value * 1000));
}

} // namespace

HostCommandLine::HostCommandLine() {
    // The description names the password variable and credential from their constants, so the help
    // matches what readServerPassword looks up.
    parser_.setApplicationDescription(
        QStringLiteral("Hosts bingo games in an IRC channel: calls the numbers, takes the cards "
                       "players register by private message and judges their claims.\n"
                       "The password of the account (with --sasl), or else the server password "
                       "if the server wants one, is read from the environment variable %1, or "
                       "else from the systemd credential %2, or with --password-from-keyring "
                       "from the desktop's keyring; with --sasl and none of these it is asked "
                       "for on the terminal.")
            .arg(QLatin1StringView(kPasswordVariable), QLatin1StringView(kPasswordCredential)));
    // Options given a value name take a value. verify and the three keyring options are flags, and
    // verify's seed and game arrive as positional arguments.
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
        {kDisplay,
         QStringLiteral("Serve the caller's display, a board page for a projector or a stream, "
                        "at [ADDRESS:]PORT (address 127.0.0.1 when none is given)."),
         QStringLiteral("[address:]port")},
        {kDisplayToken,
         QStringLiteral("Every request to the display must carry ?token=TOKEN; needed to serve "
                        "it beyond this machine. Safer in the environment variable %1.")
             .arg(QLatin1StringView(kDisplayTokenVariable)),
         QStringLiteral("token")},
        {kDisplayFiles,
         QStringLiteral("Keep latest.txt, called.txt and winners.txt in this folder for "
                        "streaming software."),
         QStringLiteral("folder")},
        {kConfig,
         QStringLiteral("Read the options from this INI file, one \"name = value\" a line "
                        "(chat = irc://...); those given on the command line win."),
         QStringLiteral("file")},
        {kVerify,
         QStringLiteral("Check a draw instead of hosting: bingohost --verify SEED GAME "
                        "[COMMITMENT] prints the commitment and the order of the calls that the "
                        "seed gives for that game, and whether the commitment matches the one "
                        "given (exit code 0 when it does or none is given, 1 when not).")},
        {kFlood,
         QStringLiteral("The server's allowance for the host's lines: LINES at once, then one "
                        "every SECONDS (default 5,1)."),
         QStringLiteral("lines,seconds")},
        {kSasl,
         QStringLiteral("Log in to this account with its password (SASL PLAIN) as the host "
                        "connects; without the login it does not go on."),
         QStringLiteral("account")},
        {kClientCertificate,
         QStringLiteral("With ircs://, show the server this client certificate (a PEM file with "
                        "the certificate and its key) and, without --sasl, log in to the account "
                        "it is registered to (SASL EXTERNAL)."),
         QStringLiteral("file")},
        {kPasswordFromKeyring,
         QStringLiteral("Take the password from the desktop's keyring, where it is kept for the "
                        "server, port, TLS and account (the --sasl account, else the nick).")},
        {kStorePassword, QStringLiteral("Read the password from the standard input, keep it in the "
                                        "desktop's keyring for the server and account, and end.")},
        {kForgetPassword,
         QStringLiteral("Remove the password kept in the keyring for the server and account, "
                        "and end.")},
    });
    parser_.addHelpOption();
    parser_.addVersionOption();
}

HostCommandLine::Outcome HostCommandLine::parse(const QStringList& arguments,
                                                const QString& tokenVariable) {
    // A parse failure, such as an unknown option or a missing value, ends here with the parser's
    // own message.
    if (!parser_.parse(arguments)) {
        error_ = parser_.errorText();
        return Outcome::Fail;
    }
    // Help, version and verify are checked in this order before any option is validated, so --help
    // works even next to options that would fail.
    if (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"))) {
        return Outcome::ShowHelp;
    }
    if (parser_.isSet(QStringLiteral("version"))) {
        return Outcome::ShowVersion;
    }
    if (parser_.isSet(kVerify)) {
        return readDrawToVerify() ? Outcome::Verify : Outcome::Fail;
    }
    return readOptions(tokenVariable) ? Outcome::Run : Outcome::Fail;
}

bool HostCommandLine::readDrawToVerify() {
    // Each check stores its message in error_ and returns false, which parse turns into Fail.
    const auto fail = [this](const QString& why) {
        error_ = why;
        return false;
    };
    // optionNames lists every option that was given, so anything besides --verify, even --chat, is
    // refused.
    if (parser_.optionNames() != QStringList{kVerify}) {
        return fail(QStringLiteral("--verify checks a draw and hosts nothing: give it no other "
                                   "option."));
    }
    const QStringList arguments = parser_.positionalArguments();
    // Two or three positional arguments are taken: the seed, the game and, when given, the
    // commitment.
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
    // The commitment starts empty, so a check with only seed and game prints the draw without
    // judging it.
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

bool HostCommandLine::isSet(const QString& option) const {
    // An option counts as set whether it came from the command line or from the config file.
    return parser_.isSet(option) || fileValues_.contains(option);
}

QString HostCommandLine::value(const QString& option) const {
    // A value on the command line wins over the same option in the file.
    return parser_.isSet(option) ? parser_.value(option) : fileValues_.value(option);
}

bool HostCommandLine::readConfigFile() {
    // Only called when --config was given, from readOptions.
    const QString path = parser_.value(kConfig);
    const auto fail = [this, &path](const QString& why) {
        error_ = path + QStringLiteral(": ") + why;
        return false;
    };
    const QFileInfo file(path);
    // QSettings reads a missing or unreadable file as an empty one: that is no configuration.
    if (!file.isFile() || !file.isReadable()) {
        // exists separates a path that is there but cannot be read, such as a folder or a file
        // without permission, from one that is missing.
        return fail(file.exists() ? QStringLiteral("cannot be read.")
                                  : QStringLiteral("there is no such file."));
    }
    // A file that does not parse as INI leaves a status other than NoError, and the whole file is
    // refused.
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return fail(QStringLiteral("this is not an INI file of \"name = value\" lines."));
    }
    for (const QString& key : settings.allKeys()) {
        // A password key is refused, in any case, before the unknown-key check, so the message
        // says where a password belongs instead of calling the option unknown.
        if (key.compare(QStringLiteral("password"), Qt::CaseInsensitive) == 0) {
            return fail(QStringLiteral("put no password in the file: give it in the environment "
                                       "variable %1 or as the systemd credential %2.")
                            .arg(QLatin1StringView(kPasswordVariable),
                                 QLatin1StringView(kPasswordCredential)));
        }
        // Keys match with case, and a key under a [section] reads as "section/key", so both are
        // reported as unknown.
        if (!kFileOptions.contains(key)) {
            return fail(QStringLiteral("unknown option \"%1\".").arg(key));
        }
        // For example, "flood = 5,1" left unquoted arrives as the list of "5" and "1" and is
        // joined back to "5,1".
        const QVariant stored = settings.value(key);
        // An unquoted value with commas reads as a list; the option meant the text.
        fileValues_.insert(key, stored.typeId() == QMetaType::QStringList
                                    ? stored.toStringList().join(u',')
                                    : stored.toString());
    }
    return true;
}

bool HostCommandLine::readOptions(const QString& tokenVariable) {
    // A bad value from the file names the file, so that the user knows where to look.
    const auto fail = [this](const QString& why, const QString& option = {}) {
        // The file is named only when the value came from it. An option also given on the command
        // line was read from there.
        error_ = !option.isEmpty() && !parser_.isSet(option) && fileValues_.contains(option)
                     ? parser_.value(kConfig) + QStringLiteral(": ") + why
                     : why;
        return false;
    };
    // Positional arguments belong to --verify; in a hosting run any one of them is an error.
    if (!parser_.positionalArguments().isEmpty()) {
        return fail(QStringLiteral("Unexpected argument \"%1\".")
                        .arg(parser_.positionalArguments().constFirst()));
    }
    // The file is read before any check, so the chat address and every other file option may come
    // from it.
    if (parser_.isSet(kConfig) && !readConfigFile()) {
        return false;
    }
    // --chat is the only option a run cannot do without.
    if (!isSet(kChat)) {
        return fail(QStringLiteral("Give the channel to host in with --chat "
                                   "irc://SERVER[:PORT]/CHANNEL."));
    }
    const QStringList keyringOptions{kPasswordFromKeyring, kStorePassword, kForgetPassword};
    // The keyring options are read from the command line only, since the file may not set them,
    // and at most one of them may be given.
    for (const QString& option : keyringOptions) {
        if (!parser_.isSet(option)) {
            continue;
        }
        if (options_.keyring != HostOptions::Keyring::Unused) {
            return fail(QStringLiteral("Give only one of --%1, --%2 and --%3.")
                            .arg(kPasswordFromKeyring, kStorePassword, kForgetPassword));
        }
        // The enum value follows the list's order: --password-from-keyring gives Keyring(1),
        // --store-password-in-keyring Keyring(2) and --forget-password-in-keyring Keyring(3). The
        // list's order must therefore match the enum's.
        options_.keyring = HostOptions::Keyring(keyringOptions.indexOf(option) + 1);
    }
    const QString address = value(kChat);
    if (!QUrl(address.trimmed()).userInfo().isEmpty()) {
        return fail(QStringLiteral("Put no name or password in the chat address: give the nick "
                                   "with --nick and the password in the environment variable %1.")
                        .arg(QLatin1StringView(kPasswordVariable)),
                    kChat);
    }
    QString problem;
    // ChatAddress::parse fills problem with its reason when it refuses the address.
    const std::optional<ChatAddress> chat = ChatAddress::parse(address, &problem);
    if (!chat) {
        return fail(problem, kChat);
    }
    options_.chat = *chat;

    // Without --nick, options_.nick keeps its default.
    if (isSet(kNick)) {
        options_.nick = value(kNick);
        // An empty nick, such as "nick =" with no value in the file, is refused before nickProblem
        // sees it.
        if (options_.nick.isEmpty()) {
            return fail(QStringLiteral("Give a nick with --nick: the name the host goes by."),
                        kNick);
        }
        if (const QString nickError = nickProblem(options_.nick); !nickError.isEmpty()) {
            return fail(nickError, kNick);
        }
    }
    if (isSet(kPace)) {
        // Calls come 0.1 to 3600 seconds apart, so "0.05" is refused.
        const auto pace = seconds(value(kPace), 0.1, 3600);
        if (!pace) {
            return fail(QStringLiteral("--pace takes the seconds between calls, from 0.1 to 3600, "
                                       "not \"%1\".")
                            .arg(value(kPace)),
                        kPace);
        }
        options_.pace = *pace;
    }
    if (isSet(kWait)) {
        // 0 is allowed, and then the calls begin without waiting for cards.
        const auto wait = seconds(value(kWait), 0, 86400);
        if (!wait) {
            return fail(QStringLiteral("--wait takes the seconds to wait for cards, from 0 to "
                                       "86400, not \"%1\".")
                            .arg(value(kWait)),
                        kWait);
        }
        options_.wait = *wait;
    }
    if (isSet(kGames)) {
        bool isNumber = false;
        // toInt reads the trimmed text, so " 12 " gives 12, while "12 games" and "1e3" are
        // refused.
        options_.games = value(kGames).trimmed().toInt(&isNumber);
        if (!isNumber || options_.games < 1 || options_.games > kMaxGames) {
            return fail(QStringLiteral("--games takes how many games to play, from 1 to %1, not "
                                       "\"%2\".")
                            .arg(kMaxGames)
                            .arg(value(kGames)),
                        kGames);
        }
    }
    if (isSet(kJackpot)) {
        const QString jackpot = value(kJackpot);
        // The match is exact and case-sensitive, so "Four-Corners" and " none" are refused.
        if (jackpot == u"four-corners") {
            options_.jackpot = JackpotChoice::FourCorners;
        } else if (jackpot == u"inner-square") {
            options_.jackpot = JackpotChoice::InnerSquare;
        } else if (jackpot == u"none") {
            options_.jackpot = JackpotChoice::None;
        } else {
            return fail(QStringLiteral("--jackpot takes four-corners, inner-square or none, not "
                                       "\"%1\".")
                            .arg(jackpot),
                        kJackpot);
        }
    }
    if (isSet(kScores)) {
        // The path is stored as given; the file is not opened here.
        options_.scoresPath = value(kScores);
        if (options_.scoresPath.isEmpty()) {
            return fail(QStringLiteral("--scores takes the file to keep the wins in."), kScores);
        }
    }
    if (isSet(kFlood)) {
        // The value must have exactly two parts. "5,1" gives a burst of 5 and an interval of 1000
        // ms, while "5" or "5,1,2" has no interval and is refused.
        const QStringList parts = value(kFlood).split(u',');
        bool isNumber = false;
        const int burst = parts.value(0).trimmed().toInt(&isNumber);
        const auto interval = parts.size() == 2 ? seconds(parts.value(1), 0.1, 60) : std::nullopt;
        if (!isNumber || burst < 1 || burst > kMaxFloodBurst || !interval) {
            return fail(QStringLiteral("--flood takes the lines the server lets through at once "
                                       "(1 to %1) and the seconds between lines after them (0.1 "
                                       "to 60), as \"5,1\", not \"%2\".")
                            .arg(kMaxFloodBurst)
                            .arg(value(kFlood)),
                        kFlood);
        }
        options_.floodBurst = burst;
        options_.floodInterval = *interval;
    }
    if (isSet(kSasl)) {
        // The account is trimmed, so spaces around its name are gone before accountProblem checks
        // it.
        options_.saslAccount = value(kSasl).trimmed();
        if (options_.saslAccount.isEmpty()) {
            return fail(QStringLiteral("--sasl takes the name of the account to log in to."),
                        kSasl);
        }
        if (const QString problem = accountProblem(options_.saslAccount); !problem.isEmpty()) {
            return fail(problem, kSasl);
        }
    }
    if (isSet(kClientCertificate)) {
        options_.clientCertificate = value(kClientCertificate);
        // A client certificate only applies over TLS. It is also read here, so a bad file is
        // reported before the run starts.
        if (!options_.chat.secure) {
            return fail(QStringLiteral("--client-cert is for a chat address with ircs://."),
                        kClientCertificate);
        }
        QString problem;
        if (!ClientCertificate::read(options_.clientCertificate, &problem)) {
            return fail(problem, kClientCertificate);
        }
    }
    if (isSet(kCaCertificates)) {
        options_.caCertificates = value(kCaCertificates);
        if (!options_.chat.secure) {
            return fail(QStringLiteral("--ca-certificates is for a chat address with ircs://."),
                        kCaCertificates);
        }
    }
    // Display options come last because the non-loopback check needs the token, wherever it came
    // from.
    return readDisplayOptions(tokenVariable);
}

bool HostCommandLine::readDisplayOptions(const QString& tokenVariable) {
    const auto fail = [this](const QString& why) {
        error_ = why;
        return false;
    };
    // --display-token on the command line wins over tokenVariable, the value the caller passes in
    // from the environment; the file cannot set either one.
    options_.displayToken =
        parser_.isSet(kDisplayToken) ? parser_.value(kDisplayToken) : tokenVariable;
    // Only an empty --display-token is an error. An empty variable simply means no token.
    if (parser_.isSet(kDisplayToken) && options_.displayToken.isEmpty()) {
        return fail(QStringLiteral("--display-token takes the token pages must carry."));
    }
    if (isSet(kDisplayFiles)) {
        options_.displayFolder = value(kDisplayFiles);
        if (options_.displayFolder.isEmpty()) {
            return fail(QStringLiteral("--display-files takes the folder to keep the files in."));
        }
    }
    if (!isSet(kDisplay)) {
        // A token that comes from the variable alone is allowed without --display; only the
        // command-line option is refused.
        if (parser_.isSet(kDisplayToken)) {
            return fail(QStringLiteral("--display-token is for a display served with --display."));
        }
        return true;
    }
    // PORT, ADDRESS:PORT, or [IPv6]:PORT.
    const QString value = this->value(kDisplay).trimmed();
    const qsizetype colon = value.lastIndexOf(u':');
    QString host = colon < 0 ? QStringLiteral("127.0.0.1") : value.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        host = host.mid(1, host.size() - 2);
    }
    bool isNumber = false;
    const int port = value.mid(colon + 1).toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535) {
        return fail(QStringLiteral("--display takes [ADDRESS:]PORT with a port from 1 to 65535, "
                                   "not \"%1\".")
                        .arg(value));
    }
    // localhost is the only name accepted. Any other host must be a literal IP address, because
    // QHostAddress parses addresses and resolves no names.
    const QHostAddress address =
        host == u"localhost" ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(host);
    if (address.isNull()) {
        return fail(QStringLiteral("--display takes an IP address to serve on, as 127.0.0.1 or "
                                   "[::1], not \"%1\".")
                        .arg(host));
    }
    if (!address.isLoopback() && options_.displayToken.isEmpty()) {
        return fail(QStringLiteral("The display on %1 could be read from other machines: give it "
                                   "a token with --display-token or %2.")
                        .arg(host, QLatin1StringView(kDisplayTokenVariable)));
    }
    options_.displayAddress = address;
    options_.displayPort = quint16(port);
    return true;
}

std::optional<ServerPassword> readServerPassword(QString* error) {
    // The environment variable wins even when it is set to an empty string.
    if (qEnvironmentVariableIsSet(kPasswordVariable)) {
        return ServerPassword{qEnvironmentVariable(kPasswordVariable),
                              QLatin1StringView(kPasswordVariable)};
    }
    // Without a credentials directory, or without the credential file in it, the result is an
    // empty ServerPassword, not an error.
    const QString folder = qEnvironmentVariable("CREDENTIALS_DIRECTORY");
    if (folder.isEmpty()) {
        return ServerPassword{};
    }
    QFile file(folder + u'/' + QLatin1StringView(kPasswordCredential));
    if (!file.exists()) {
        return ServerPassword{};
    }
    QString why;
    std::optional<QString> password;
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot be read: %1.").arg(file.errorString());
    } else {
        password = readPasswordLine(file, &why);
    }
    // A credential that exists but cannot be opened, or is not one line, returns nullopt with the
    // reason in error.
    if (!password) {
        *error =
            QStringLiteral("The credential %1 %2").arg(QLatin1StringView(kPasswordCredential), why);
        return std::nullopt;
    }
    // The second field names where the password came from, for messages about it.
    return ServerPassword{
        *password, QStringLiteral("the credential %1").arg(QLatin1StringView(kPasswordCredential))};
}

std::optional<QString> readPasswordLine(QIODevice& device, QString* why) {
    // One byte past the limit is read so that content over the limit can be told from content that
    // just fills it. No more than that is ever read.
    QByteArray bytes = device.read(kMaxPasswordBytes + 1);
    if (bytes.size() > kMaxPasswordBytes) {
        *why =
            QStringLiteral("is longer than a password can be (%1 bytes).").arg(kMaxPasswordBytes);
        return std::nullopt;
    }
    // A file written by an editor or by echo ends with a line break that is no part of it.
    if (bytes.endsWith('\n')) {
        // One line break is cut, so "pw\r\n" becomes "pw", but "pw\n\n" keeps a '\n' and is
        // refused below.
        bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    }
    if (bytes.contains('\n') || bytes.contains('\r') || bytes.contains('\0')) {
        *why = QStringLiteral("is not one line of text.");
        return std::nullopt;
    }
    // An empty file gives an empty password, not an error.
    return QString::fromUtf8(bytes);
}

KeyringEntry keyringEntryOf(const HostOptions& options) {
    // The entry's account is the SASL account when one is set, else the nick, so storing, reading
    // and forgetting all use the same key.
    return {options.chat.host, options.chat.port, options.chat.secure,
            options.saslAccount.isEmpty() ? options.nick : options.saslAccount};
}

std::optional<ServerPassword> readKeyringPassword(const HostOptions& options, QString* error) {
    const KeyringEntry entry = keyringEntryOf(options);
    const PasswordKeyring::Result kept = PasswordKeyring().read(entry);
    // Done returns the password, NotFound explains how to store one, and Unavailable passes on the
    // keyring's own reason.
    switch (kept.outcome) {
    case PasswordKeyring::Outcome::Done:
        return ServerPassword{kept.password, QStringLiteral("the keyring")};
    case PasswordKeyring::Outcome::NotFound:
        *error = QStringLiteral("The keyring holds no password for %1 as %2; keep one there with "
                                "--%3.")
                     .arg(entry.server(), entry.account, kStorePassword);
        break;
    case PasswordKeyring::Outcome::Unavailable:
        *error = kept.problem;
        break;
    }
    return std::nullopt;
}
