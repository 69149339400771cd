// SPDX-License-Identifier: GPL-3.0-or-later
#include "speaker.h"

#include <QTextToSpeech>
#include <QVoice>
#include <algorithm>

// The order in which the constructor tries engines by default.
const QStringList Speaker::kDefaultEngines{QStringLiteral("speechd"), QStringLiteral("flite")};

namespace {
// The engine reports trouble either as its Error state or, with the engine ready but no sound
// device to play to, only in its error text.
QString problemOf(const QTextToSpeech& engine) {
    // When there is no error text, a generic sentence naming the engine is given instead.
    if (engine.state() == QTextToSpeech::Error || !engine.errorString().isEmpty()) {
        const QString why = engine.errorString();
        return why.isEmpty()
                   ? QStringLiteral("The speech engine %1 does not work.").arg(engine.engine())
                   : QStringLiteral("%1 (speech engine %2).").arg(why, engine.engine());
    }
    return QString();
}
} // namespace

Speaker::Speaker(const QStringList& engines, QObject* parent) : QObject(parent) {
    const QStringList installed = QTextToSpeech::availableEngines();
    // Engines that are not installed are skipped silently. Each installed engine that fails is
    // deleted and its problem kept, so problem_ ends up holding the reason of the last engine that
    // failed.
    for (const QString& name : engines) {
        if (!installed.contains(name)) {
            continue;
        }
        auto* engine = new QTextToSpeech(name, this);
        problem_ = problemOf(*engine);
        if (problem_.isEmpty()) {
            engine_ = engine;
            engineName_ = name;
            break;
        }
        delete engine;
    }
    // Without an engine, no state signal is connected, and every public method checks engine_
    // before use.
    if (!engine_) {
        // Only when no listed engine was installed at all.
        if (problem_.isEmpty()) {
            problem_ = QStringLiteral("No speech engine is installed (%1).")
                           .arg(engines.join(QStringLiteral(", ")));
        }
        return;
    }
    connect(engine_, &QTextToSpeech::stateChanged, this,
            [this](QTextToSpeech::State state) { engineStateChanged(int(state)); });
}

Speaker::~Speaker() = default;

bool Speaker::available() const {
    return engine_ != nullptr;
}

QString Speaker::problem() const {
    return problem_;
}

QString Speaker::engine() const {
    return engineName_;
}

QStringList Speaker::voices() const {
    QStringList names;
    if (engine_) {
        for (const QVoice& voice : engine_->availableVoices()) {
            names << voice.name();
        }
    }
    return names;
}

void Speaker::say(const QStringList& phrases) {
    if (!engine_ || phrases.isEmpty()) {
        return;
    }
    // Replaces whatever was still waiting rather than adding to it, keeping the last kMostWaiting
    // phrases: of five phrases, the last three. When nothing is being spoken, the first of those
    // is said at once.
    waiting_ = phrases.mid(std::max<qsizetype>(0, phrases.size() - kMostWaiting));
    if (!isSpeaking_) {
        speakNow(waiting_.takeFirst());
    }
}

void Speaker::silence() {
    waiting_.clear();
    // waiting_ is emptied first, so the finished call that the stopped phrase brings starts
    // nothing after it.
    if (engine_ && isSpeaking_) {
        engine_->stop();
    }
}

void Speaker::setVoice(const QString& name) {
    if (!engine_) {
        return;
    }
    // Matches voices by exact name; when no name matches, the current voice stays.
    for (const QVoice& voice : engine_->availableVoices()) {
        if (voice.name() == name) {
            engine_->setVoice(voice);
            return;
        }
    }
}

void Speaker::setRate(int percent) {
    if (engine_) {
        // Qt takes a rate from -1.0 to 1.0, so 50 becomes 0.5.
        engine_->setRate(std::clamp(percent, -100, 100) / 100.0);
    }
}

// Qt takes a volume from 0.0 to 1.0.
void Speaker::setVolume(int percent) {
    if (engine_) {
        engine_->setVolume(std::clamp(percent, 0, 100) / 100.0);
    }
}

void Speaker::speakNow(const QString& text) {
    // State is set before say() so that a state change reported during say() already finds
    // isSpeaking_ true.
    speaking_ = text;
    isSpeaking_ = true;
    engine_->say(text);
    emit started(text);
}

void Speaker::engineStateChanged(int state) {
    // Ignores changes when none of our phrases is playing, and ignores Speaking and Paused.
    if (!isSpeaking_ || state == QTextToSpeech::Speaking || state == QTextToSpeech::Paused) {
        return;
    }
    // Ready or Error: the text is over either way. After an error the next text tries again,
    // as the sound device may be back by then.
    isSpeaking_ = false;
    // Copied so that speaking_ is already clear while finished is handled.
    const QString said = speaking_;
    speaking_.clear();
    emit finished(said);
    // The next phrase goes to the engine only after the previous one was reported finished.
    if (!waiting_.isEmpty()) {
        speakNow(waiting_.takeFirst());
    }
}
