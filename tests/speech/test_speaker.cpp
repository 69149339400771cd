// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech/speaker.h"
#include "support/sound_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <limits>

// The flite engine speaking into a real sound server (a null sink, so played in real time and
// heard by no one): phrases said to their end in order, the newest few waiting at most, silence
// at once.
class SpeakerTest : public QObject {
    Q_OBJECT

    SoundServer sound_;

    // The shortest time from a start to its end, of the last heard().
    qint64 shortestMs_ = 0;

    // What was started and finished, in order, once nothing is said any more.
    QStringList heard(Speaker& speaker, const std::function<void()>& say) {
        QStringList events;
        QElapsedTimer sinceStart;
        shortestMs_ = std::numeric_limits<qint64>::max();
        QObject::connect(&speaker, &Speaker::started, &speaker, [&](const QString& text) {
            events << QStringLiteral("start ") + text;
            sinceStart.start();
        });
        QObject::connect(&speaker, &Speaker::finished, &speaker, [&](const QString& text) {
            events << QStringLiteral("end ") + text;
            shortestMs_ = std::min(shortestMs_, sinceStart.elapsed());
        });
        say();
        // Each start is followed by its end; a second of quiet after an end means done.
        qsizetype seen = -1;
        while (seen != events.size()) {
            if (!QTest::qWaitFor([&] { return events.size() % 2 == 0; }, 20000)) {
                break; // a text never finished: the comparison shows it
            }
            seen = events.size();
            QTest::qWait(1000);
        }
        speaker.disconnect(&speaker);
        return events;
    }

private slots:
    void initTestCase() {
        QVERIFY2(sound_.start(), qPrintable(sound_.error()));
        sound_.use();
        // No speech daemon is reached: the desktop's own is not the test's business.
        qputenv("SPEECHD_ADDRESS", "unix_socket:/nonexistent/speechd.sock");
    }

    void fliteTakesOverWhenTheDesktopsDaemonCannotBeReached() {
        Speaker speaker;
        QCOMPARE(speaker.engine(), QStringLiteral("flite"));
        QVERIFY2(speaker.available(), qPrintable(speaker.problem()));
        QVERIFY(!speaker.voices().isEmpty());
    }

    void phrasesAreSaidToTheirEndInOrderAndOnlyTheNewestWait_data() {
        QTest::addColumn<QList<QStringList>>("said"); // each handed in at once, one after another
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one") << QList<QStringList>{{QStringLiteral("B 7")}}
                             << QStringList{QStringLiteral("start B 7"), QStringLiteral("end B 7")};
        QTest::newRow("two together")
            << QList<QStringList>{{QStringLiteral("B 7"), QStringLiteral("G 52")}}
            << QStringList{QStringLiteral("start B 7"), QStringLiteral("end B 7"),
                           QStringLiteral("start G 52"), QStringLiteral("end G 52")};
        QTest::newRow("faster than speech")
            << QList<QStringList>{{QStringLiteral("B 7")},
                                  {QStringLiteral("I 20")},
                                  {QStringLiteral("N 33"), QStringLiteral("G 52")},
                                  {QStringLiteral("O 70")}}
            << QStringList{QStringLiteral("start B 7"), QStringLiteral("end B 7"),
                           QStringLiteral("start O 70"), QStringLiteral("end O 70")};
        QTest::newRow("more together than may wait")
            << QList<QStringList>{{QStringLiteral("B 1"), QStringLiteral("I 20"),
                                   QStringLiteral("N 33"), QStringLiteral("G 52"),
                                   QStringLiteral("O 70")}}
            << QStringList{QStringLiteral("start N 33"), QStringLiteral("end N 33"),
                           QStringLiteral("start G 52"), QStringLiteral("end G 52"),
                           QStringLiteral("start O 70"), QStringLiteral("end O 70")};
    }
    void phrasesAreSaidToTheirEndInOrderAndOnlyTheNewestWait() {
        QFETCH(QList<QStringList>, said);
        QFETCH(QStringList, expected);
        Speaker speaker({QStringLiteral("flite")});
        QCOMPARE(heard(speaker,
                       [&] {
                           for (const QStringList& phrases : said) {
                               speaker.say(phrases);
                           }
                       }),
                 expected);
        // Played in real time and never cut off: a call takes flite over half a second.
        QVERIFY2(shortestMs_ > 150, qPrintable(QString::number(shortestMs_)));
    }

    void silenceStopsAtOnceAndForgetsWhatWaits() {
        Speaker speaker({QStringLiteral("flite")});
        const QStringList events = heard(speaker, [&] {
            speaker.say({QStringLiteral("Numbers one to seventy five, all of them, slowly")});
            speaker.say({QStringLiteral("N 33")});
            QTest::qWait(300);
            speaker.silence();
        });
        QCOMPARE(
            events,
            (QStringList{QStringLiteral("start Numbers one to seventy five, all of them, slowly"),
                         QStringLiteral("end Numbers one to seventy five, all of them, slowly")}));
    }

    void aChosenVoiceRateAndVolumeStillSpeak() {
        Speaker speaker({QStringLiteral("flite")});
        speaker.setVoice(speaker.voices().constLast());
        speaker.setRate(40);
        speaker.setVolume(25);
        speaker.setVoice(QStringLiteral("no such voice")); // keeps the last one
        QCOMPARE(heard(speaker, [&] { speaker.say({QStringLiteral("O 75")}); }),
                 (QStringList{QStringLiteral("start O 75"), QStringLiteral("end O 75")}));
    }

    void noEngineSaysWhyAndSaysNothing() {
        Speaker speaker({QStringLiteral("no-such-engine")});
        QVERIFY(!speaker.available());
        QCOMPARE(speaker.problem(),
                 QStringLiteral("No speech engine is installed (no-such-engine)."));
        QSignalSpy started(&speaker, &Speaker::started);
        speaker.say({QStringLiteral("B 7")});
        QCOMPARE(started.size(), 0);
    }
};

QTEST_GUILESS_MAIN(SpeakerTest)
#include "test_speaker.moc"
