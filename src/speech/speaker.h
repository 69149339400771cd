// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/speech.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QTextToSpeech;

// Speaks through Qt's text to speech. The first engine in the list that starts is kept: by
// default the desktop's speech daemon, whose voice and settings the player already chose, else
// flite, which needs no daemon. A phrase is handed to the engine only once the one before it has
// been said to the end, since the engine would cut it off; each goes alone, as Qt 6.4's flite
// fails on some texts of several phrases ("Audio streaming error.").
class Speaker final : public QObject, public SpeechOutput {
    Q_OBJECT
public:
    static const QStringList kDefaultEngines;
    // At most this many phrases wait, the newest of those handed in together.
    static constexpr qsizetype kMostWaiting = 3;

    explicit Speaker(const QStringList& engines = kDefaultEngines, QObject* parent = nullptr);
    ~Speaker() override;

    // Whether anything can be heard; when not, problem() says why in a sentence.
    bool available() const;
    QString problem() const;
    // The engine in use; empty when none started.
    QString engine() const;
    // The names of the engine's voices for the current language.
    QStringList voices() const;

    void say(const QStringList& phrases) override;
    void silence() override;

    // An unknown or empty name keeps the engine's own default voice.
    void setVoice(const QString& name);
    // -100 (slowest) to 100 (fastest), 0 the engine's normal pace.
    void setRate(int percent);
    // 0 to 100.
    void setVolume(int percent);

signals:
    void started(const QString& text);
    // The text was said to its end, or cut short by silence().
    void finished(const QString& text);

private:
    void speakNow(const QString& text);
    void engineStateChanged(int state);

    QTextToSpeech* engine_ = nullptr;
    QString engineName_;
    QString problem_;
    QString speaking_; // handed to the engine and not yet finished
    bool isSpeaking_ = false;
    QStringList waiting_;
};
