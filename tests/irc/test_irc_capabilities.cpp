// SPDX-License-Identifier: GPL-3.0-or-later
// The connection on a network that speaks IRCv3 (inspircd with atheme-services, started here on
// loopback ports): logins to accounts with SASL, the speakers' accounts and the server's times on
// messages, the echo that confirms our own; and the same connection on ngircd, which has none of
// it.
#include "irc/irc_connection.h"
#include "support/inspircd_network.h"
#include "support/ngircd_server.h"
#include "support/raw_irc_client.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Every client in these tests meets in this one channel. The same bytes go raw to RawIrcClient
// and, read as Latin-1, into IrcSettings.
const QByteArray kChannel = "#bingo";

// Gives plain, unencrypted settings for a server on loopback, with the nick given and the shared
// channel. secureSettingsFor builds the TLS variant on top of these.
IrcSettings settingsFor(quint16 port, const QString& nick) {
    IrcSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.nick = nick;
    settings.channel = QString::fromLatin1(kChannel);
    return settings;
}

SaslLogin plainLogin(const QString& account, const QString& password) {
    return {SaslLogin::Mechanism::Plain, account, password};
}

// Looks through every recorded stateChanged emission rather than the current state, so a join that
// happened and was then lost still counts. An empty spy gives false.
bool everJoined(const QSignalSpy& states) {
    return std::any_of(states.begin(), states.end(), [](const QVariantList& arguments) {
        return arguments.first().value<IrcConnection::State>() == IrcConnection::State::Joined;
    });
}

// Unpacks the IrcChatMessage from each chatMessage emission, keeping the order they were emitted
// in.
QList<IrcChatMessage> messagesOf(const QSignalSpy& spy) {
    QList<IrcChatMessage> messages;
    for (const QVariantList& arguments : spy) {
        messages << arguments.first().value<IrcChatMessage>();
    }
    return messages;
}

} // namespace

class IrcCapabilitiesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<InspircdNetwork> network;
    // Holds what makeClientCertificate returned; an empty value means it failed, which
    // initTestCase checks. Only Ann's certificate is later registered to an account; the
    // stranger's is registered to none.
    QString annCertificate;
    QString strangerCertificate;

    // Uses the TLS port and adds the network's own certificate as an extra CA, since nothing the
    // system trusts vouches for it.
    IrcSettings secureSettingsFor(const QString& nick) {
        IrcSettings settings = settingsFor(network->securePort(), nick);
        settings.secure = true;
        settings.extraCaCertificates = QSslCertificate::fromPath(network->certificatePath());
        return settings;
    }

private slots:
    // One network serves every test in this class. The accounts must exist before any login is
    // tried: Ann has both a password and a certificate, and Dee has a password only.
    void initTestCase() {
        network = std::make_unique<InspircdNetwork>(InspircdNetwork::Options{true});
        QVERIFY2(network->start(), qPrintable(network->error()));
        annCertificate = network->makeClientCertificate(QStringLiteral("ann"));
        strangerCertificate = network->makeClientCertificate(QStringLiteral("stranger"));
        QVERIFY2(!annCertificate.isEmpty() && !strangerCertificate.isEmpty(),
                 qPrintable(network->error()));
        QVERIFY2(network->registerAccount("Ann", "ann-password", annCertificate),
                 qPrintable(network->error()));
        QVERIFY2(network->registerAccount("Dee", "dee-password"), qPrintable(network->error()));
    }

    // Resetting the pointer stops the network after the last test.
    void cleanupTestCase() { network.reset(); }

    // In each row, an empty loggedInAs means the login must be refused, and problem must then
    // appear within the reported text.
    void aLoginIsMadeOrRefusedInPlainWords_data() {
        QTest::addColumn<int>("mechanism");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("certificate"); // "ann", "stranger" or none
        QTest::addColumn<QString>("loggedInAs");  // empty: refused
        QTest::addColumn<QString>("problem");
        constexpr int plain = int(SaslLogin::Mechanism::Plain);
        constexpr int external = int(SaslLogin::Mechanism::External);
        QTest::newRow("password") << plain << "Ann"
                                  << "ann-password" << QString() << "Ann" << QString();
        QTest::newRow("password in another case of the account's name")
            << plain << "ann"
            << "ann-password" << QString() << "Ann" << QString();
        QTest::newRow("wrong password")
            << plain << "Ann"
            << "Ann-password" << QString() << QString()
            << "refused the login to the account \"Ann\": the account name or the password is "
               "wrong";
        // Only part of the refusal text is checked here, because the quoted account name differs
        // from the other rows.
        QTest::newRow("no such account")
            << plain << "Nobody"
            << "ann-password" << QString() << QString() << "the account name or the password";
        // A certificate login uses EXTERNAL with no account and no password: the certificate alone
        // names the account.
        QTest::newRow("certificate") << external << QString() << QString() << "ann"
                                     << "Ann" << QString();
        QTest::newRow("certificate nobody registered")
            << external << QString() << QString() << "stranger" << QString()
            << "refused the login with the client certificate: the certificate is not "
               "registered to an account there";
    }

    void aLoginIsMadeOrRefusedInPlainWords() {
        QFETCH(int, mechanism);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QString, certificate);
        QFETCH(QString, loggedInAs);
        QFETCH(QString, problem);

        // Sam watches the channel from outside, to show that Bea never turns up there after a
        // refusal.
        RawIrcClient watcher;
        QVERIFY(watcher.joinAs(network->port(), "Sam", kChannel));
        // A client certificate can only be shown over TLS, so only the certificate rows use the
        // secure port.
        IrcSettings settings =
            certificate.isEmpty() ? settingsFor(network->port(), "Bea") : secureSettingsFor("Bea");
        settings.login = {SaslLogin::Mechanism(mechanism), account, password};
        if (!certificate.isEmpty()) {
            settings.clientCertificate = *ClientCertificate::read(
                certificate == u"ann" ? annCertificate : strangerCertificate);
        }
        IrcConnection connection;
        // The spies are made before open so that no emission from the connection is missed.
        QSignalSpy states(&connection, &IrcConnection::stateChanged);
        QSignalSpy problems(&connection, &IrcConnection::problem);
        QSignalSpy logins(&connection, &IrcConnection::loggedIn);
        connection.open(settings);
        if (!loggedInAs.isEmpty()) {
            QVERIFY2(QTest::qWaitFor([&] { return connection.isJoined(); }, 15000),
                     qPrintable(connection.lastProblem()));
            QCOMPARE(connection.account(), loggedInAs);
            // Exactly one loggedIn emission, carrying the account as the server spells it; "ann"
            // yields "Ann".
            QCOMPARE(logins, (QList<QVariantList>{{loggedInAs}}));
            QVERIFY(problems.isEmpty());
            return;
        }
        // Refusal path: the first problem reported must name the cause.
        QVERIFY(problems.wait(15000));
        const QString said = problems.first().first().toString();
        QVERIFY2(said.contains(problem), qPrintable(said));
        // A wrong login is not tried again, and nothing goes on without it.
        QVERIFY(!connection.isOpen());
        // Leaves time for any retry or join to show itself before checking that none happened.
        QTest::qWait(1500);
        QVERIFY(!everJoined(states));
        QVERIFY(!watcher.waitFor([](const IrcMessage& m) { return m.nick() == "Bea"; }, 0));
        // A single problem: no later attempt reported a second one.
        QCOMPARE(problems.size(), 1);
    }

    // A login asked of a server that offers none is not given up: the server may offer it
    // later. But the connection never goes on without it.
    void aServerWithoutLoginsIsNotJoinedWithoutOne() {
        // This ngircd offers no SASL, so the login that is asked for can never be made here.
        NgircdServer plainServer;
        QVERIFY2(plainServer.start(), qPrintable(plainServer.error()));
        IrcSettings settings = settingsFor(plainServer.port(), "Bea");
        settings.login = plainLogin("Ann", "ann-password");
        IrcConnection connection;
        QSignalSpy states(&connection, &IrcConnection::stateChanged);
        QSignalSpy problems(&connection, &IrcConnection::problem);
        connection.open(settings);
        QVERIFY(problems.wait(10000));
        QVERIFY2(problems.first().first().toString().contains(
                     "does not offer logging in to an account (SASL), which the account \"Ann\" "
                     "needs"),
                 qPrintable(problems.first().first().toString()));
        // The connection stays open and keeps trying, yet it never joins without the login.
        QTest::qWait(2500); // past the first try again
        QVERIFY(connection.isOpen());
        QVERIFY(!everJoined(states));
    }

    // Bea's nick logs in to the account Ann, so the account tag must carry "Ann", not the nick.
    void messagesTellTheSpeakersAccountAndTheServersTime() {
        IrcSettings beaSettings = settingsFor(network->port(), "Bea");
        beaSettings.login = plainLogin("Ann", "ann-password");
        IrcConnection bea;
        QSignalSpy said(&bea, &IrcConnection::chatMessage);
        bea.open(beaSettings);
        QVERIFY(QTest::qWaitFor([&] { return bea.isJoined(); }, 15000));
        // Each of these must have been negotiated with inspircd by the time Bea has joined.
        for (const char* capability : {"message-tags", "server-time", "echo-message", "account-tag",
                                       "account-notify", "extended-join", "batch"}) {
            QVERIFY2(bea.isEnabled(capability), capability);
        }
        QCOMPARE(bea.account(), QStringLiteral("Ann"));

        IrcSettings deeSettings = settingsFor(network->port(), "Dee");
        deeSettings.login = plainLogin("Dee", "dee-password");
        IrcConnection dee;
        dee.open(deeSettings);
        QVERIFY(QTest::qWaitFor([&] { return dee.isJoined(); }, 15000));
        // Cy is a raw client that never logs in, so its message carries no account.
        RawIrcClient cy;
        QVERIFY(cy.joinAs(network->port(), "Cy", kChannel));

        // The server's times are accepted within two seconds either side of the sends.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-2);
        dee.sendMessage(QStringLiteral("#bingo"), QStringLiteral("from Dee"));
        dee.sendMessage(QStringLiteral("Bea"), QStringLiteral("to Bea from Dee"));
        cy.say(kChannel, "from Cy");
        bea.sendMessage(QStringLiteral("#bingo"), QStringLiteral("from Bea"));
        // Four messages: Dee's to the channel, Dee's private one to Bea, Cy's, and the echo of
        // Bea's own.
        QTRY_COMPARE_WITH_TIMEOUT(said.size(), 4, 10000);
        const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(2);

        // Keyed by text because the order of arrival across different speakers is not fixed.
        QMap<QString, IrcChatMessage> byText;
        for (const IrcChatMessage& message : messagesOf(said)) {
            byText.insert(message.text, message);
            QVERIFY2(message.serverTime >= before && message.serverTime <= after,
                     qPrintable(message.serverTime.toString(Qt::ISODateWithMs)));
        }
        QCOMPARE(byText.value("from Dee").account, QStringLiteral("Dee"));
        QCOMPARE(byText.value("from Dee").kind, IrcChatMessage::Kind::Channel);
        QCOMPARE(byText.value("to Bea from Dee").account, QStringLiteral("Dee"));
        QCOMPARE(byText.value("to Bea from Dee").kind, IrcChatMessage::Kind::Private);
        QCOMPARE(byText.value("from Cy").account, QString());
        // Our own, as the server passed it on.
        QCOMPARE(byText.value("from Bea").kind, IrcChatMessage::Kind::OwnChannel);
        QCOMPARE(byText.value("from Bea").account, QStringLiteral("Ann"));
    }

    // The echo tells a message delivered; a drop tells those it took with it, and the connection
    // sends none of them again by itself. A server without echoes is used as ever.
    void confirmedMessagesAreFollowedUntilEchoed() {
        // Sam is the one who receives the private messages.
        RawIrcClient sam;
        QVERIFY(sam.joinAs(network->port(), "Sam", kChannel));
        IrcConnection bea;
        QSignalSpy said(&bea, &IrcConnection::chatMessage);
        QSignalSpy delivered(&bea, &IrcConnection::messageDelivered);
        QSignalSpy lost(&bea, &IrcConnection::messageNotDelivered);
        bea.open(settingsFor(network->port(), "Bea"));
        QVERIFY(QTest::qWaitFor([&] { return bea.isJoined(); }, 15000));

        // A confirmed send returns a nonzero id. messageDelivered carries that id once the
        // server's echo comes back.
        const IrcConnection::MessageId first =
            bea.sendMessage(QStringLiteral("Sam"), QStringLiteral("*** BINGO ***"),
                            IrcConnection::Delivery::Confirmed);
        QVERIFY(first != 0);
        QVERIFY(delivered.wait(5000));
        QCOMPARE(delivered.first().first().value<IrcConnection::MessageId>(), first);
        QCOMPARE(sam.waitForPrivateMessageFrom("Bea"), std::optional<QByteArray>("*** BINGO ***"));
        // The echo also comes out once as Bea's own private chat message.
        QCOMPARE(messagesOf(said).size(), 1);
        QCOMPARE(messagesOf(said).first().kind, IrcChatMessage::Kind::OwnPrivate);

        // Four leave at once; the rest wait for the pace when the server goes.
        QTest::qWait(IrcConnection::kSendBurst * IrcConnection::kSendIntervalMs);
        QList<IrcConnection::MessageId> sent;
        for (int i = 1; i <= 8; ++i) {
            sent << bea.sendMessage(QStringLiteral("Sam"), QStringLiteral("card %1").arg(i),
                                    IrcConnection::Delivery::Confirmed);
        }
        // With a burst of four, as the comment above says, 8 - 4 = 4 messages are still waiting in
        // the queue.
        QCOMPARE(bea.queuedMessageCount(), 8 - IrcConnection::kSendBurst);
        // The server goes away while some messages are queued and others have left but are not yet
        // echoed.
        network->stopServer();
        // Each of the nine ids is told once, either as delivered or as lost.
        QVERIFY(QTest::qWaitFor([&] { return delivered.size() + lost.size() == 1 + 8; }, 5000));
        QCOMPARE(bea.queuedMessageCount(), 0);
        QList<IrcConnection::MessageId> told;
        for (const QSignalSpy* spy : {&delivered, &lost}) {
            for (const QVariantList& arguments : *spy) {
                told << arguments.first().value<IrcConnection::MessageId>();
            }
        }
        // After sorting, this matches the expected list only if ids grow in the order of sending.
        std::sort(told.begin(), told.end());
        QCOMPARE(told, QList<IrcConnection::MessageId>{first} + sent);
        // Those still queued when the server went can only be lost; the ones that already left may
        // end either way.
        for (const IrcConnection::MessageId waiting : sent.mid(IrcConnection::kSendBurst)) {
            QVERIFY(lost.contains({QVariant::fromValue(waiting)}));
        }
        // After the reconnection nothing is sent again: the queue stays empty and no further
        // outcome is told.
        QVERIFY2(network->startServer(), qPrintable(network->error()));
        QVERIFY(QTest::qWaitFor([&] { return bea.isJoined(); }, 15000));
        QTest::qWait(1500);
        QCOMPARE(bea.queuedMessageCount(), 0);
        QCOMPARE(delivered.size() + lost.size(), 1 + 8);

        // ngircd has no echo-message, yet a confirmed send is still taken and gets a nonzero id.
        NgircdServer plainServer;
        QVERIFY2(plainServer.start(), qPrintable(plainServer.error()));
        IrcConnection cy;
        QSignalSpy cySaid(&cy, &IrcConnection::chatMessage);
        QSignalSpy cyDelivered(&cy, &IrcConnection::messageDelivered);
        cy.open(settingsFor(plainServer.port(), "Cy"));
        QVERIFY(QTest::qWaitFor([&] { return cy.isJoined(); }, 10000));
        QVERIFY(!cy.isEnabled("echo-message"));
        QVERIFY(cy.sendMessage(QStringLiteral("#bingo"), QStringLiteral("hello"),
                               IrcConnection::Delivery::Confirmed));
        // Without an echo, the own message shows at once during sendMessage, but messageDelivered
        // never comes.
        QCOMPARE(messagesOf(cySaid).size(), 1);
        QTest::qWait(500);
        QVERIFY(cyDelivered.isEmpty());
    }
};

// Runs under a QCoreApplication, since these tests need no GUI.
QTEST_GUILESS_MAIN(IrcCapabilitiesTest)
#include "test_irc_capabilities.moc"
