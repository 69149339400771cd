// SPDX-License-Identifier: GPL-3.0-or-later
#include "chatlink/transcript.h"
#include "core/codepage.h"
#include "storage/settings_file.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class CodepageTest : public QObject {
    Q_OBJECT
private slots:
    // The table replaced the system's converter; both must read every byte alike.
    void everyByteWidensAsTheSystemConverterHasIt() {
        // Qt's own windows-1252 decoder is the reference, and the test fails early if Qt lacks it.
        QStringDecoder system("windows-1252");
        QVERIFY(system.isValid());
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString expected = system.decode(QByteArrayView(&byte, 1));
            // The single-byte widening and the array widening must both agree with the reference.
            QCOMPARE(QString(QChar(widenByte(byte))), expected);
            QCOMPARE(widen(QByteArray(1, byte)), expected);
        }
    }

    void everyCharacterOfTheCodePageGoesBackToItsByte() {
        QStringEncoder system("windows-1252");
        int inCodePage = 0;
        // Every code point below 0x10000 is tried except surrogates, which cannot stand alone as
        // one character.
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            if (QChar::isSurrogate(c)) {
                continue;
            }
            const QString text{QChar(char16_t(c))};
            const QByteArray expected = system.encode(text);
            // A character counts as part of the code page only when it encodes to one byte that
            // widens back to the same character.
            if (expected.size() != 1 || widen(expected) != text) {
                continue; // not in the code page
            }
            ++inCodePage;
            QCOMPARE(toSingleByte(text), expected);
            QCOMPARE(toSingleByteExactly(text), std::optional<QByteArray>(expected));
        }
        // Exactly 256 characters pass, one for each byte value.
        QCOMPARE(inCodePage, 256);
    }

    void charactersOutsideTheCodePage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a letter with a stroke")
            << QStringLiteral("\u0141ukasz") << QByteArray("Lukasz");
        QTest::newRow("a letter with an accent")
            << QStringLiteral("\u015Aroda") << QByteArray("Sroda");
        // When a plain form is missing but the code page holds a near letter, that letter's byte
        // is written.
        QTest::newRow("the nearest letter the code page has")
            << QStringLiteral("\u01D6") << QByteArray("\xFC");
        QTest::newRow("a sign is no letter") << QStringLiteral("1 \u2260 2") << QByteArray("1 ? 2");
        // With no plain letter to fall back on, the character becomes '?'.
        QTest::newRow("a letter with no plain form") << QStringLiteral("\u03A9") << QByteArray("?");
        QTest::newRow("beyond U+FFFF, one character")
            << QString::fromUtf8("a\xF0\x9F\x98\x80z") << QByteArray("a?z");
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) + u'x' << QByteArray("?x");
        QTest::newRow("a control character the code page lacks")
            << QString(QChar(0x0080)) << QByteArray("?");
    }
    // The system's converter wrote byte 0x1A for these, in files and to the bridge.
    void charactersOutsideTheCodePage() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(toSingleByte(text), bytes);
        // The exact conversion gives nothing as soon as any character lacks its own byte.
        QVERIFY(!toSingleByteExactly(text));
    }

    void theSettingsFileHoldsNoSubstituteByte() {
        StoredSettings settings;
        settings.title = QStringLiteral("\u0141ukasz \u2665 Bingo");
        const QByteArray bytes = settingsBytes(settings);
        // The title is written on its own CRLF-ended line, with the character that has no byte
        // shown as '?'.
        QVERIFY(bytes.contains("\r\nLukasz ? Bingo\r\n"));
        QVERIFY(!bytes.contains('\x1A'));
    }

    void everyByteSurvivesTheRoundTrip() {
        QByteArray all;
        // Starting at 1 leaves out the NUL byte.
        for (int b = 1; b < 256; ++b) {
            all.append(char(b));
        }
        const QString wide = widen(all);
        // Each byte widens to exactly one UTF-16 unit, so the sizes match.
        QCOMPARE(wide.size(), all.size());
        QCOMPARE(toSingleByte(wide), all);
    }

    void theHostBannerSurvivesTheRoundTrip() {
        const QByteArray bytes = toSingleByte(Transcript::kHostBanner);
        // Every one of the banner's characters maps to its own byte.
        QCOMPARE(bytes, QByteArray("***\xA0Kobi Lask B\xA1ngo Ca\x8E\x8F"
                                   "er\xA0***"));
        QCOMPARE(Transcript::kHostBanner.size(), 30);
        // Widening those bytes gives back the banner unchanged.
        QCOMPARE(widen(bytes), Transcript::kHostBanner);
    }
};

QTEST_GUILESS_MAIN(CodepageTest)
#include "test_codepage.moc"
