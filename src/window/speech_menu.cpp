// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_menu.h"

#include "play/game.h"
#include "play/settings.h"
#include "speech/speaker.h"
#include "storage/preferences.h"

#include <QAction>
#include <QMenu>

namespace {
// The sign alone picks the caption: −50 gives "Slow", 0 gives "Normal".
QString rateCaption(int percent) {
    return percent < 0   ? QStringLiteral("Slow")
           : percent > 0 ? QStringLiteral("Fast")
                         : QStringLiteral("Normal");
}

// Checks the one item of a menu whose data is `value`.
void checkOnly(QMenu* menu, const QVariant& value) {
    for (QAction* item : menu->actions()) {
        // Only items whose check mark is wrong are touched, so an unchanged menu sends no toggle
        // signals.
        if (item->isChecked() != (item->data() == value)) {
            item->setChecked(item->data() == value);
        }
    }
}
} // namespace

SpeechMenu::SpeechMenu(QMenu* options, Speaker& speaker, Game& game, const AddItem& addItem)
    : speaker_(speaker) {
    // A click asks the game to change the setting; the check mark is then brought in line with the
    // settings at the next sync.
    speakCalls_ = addItem(
        options, QStringLiteral("speakCalls"), QStringLiteral("Speak the Calls"),
        [&game] { game.toggleSpeakCalls(); }, true);
    voices_ = options->addMenu(QStringLiteral("Voice"));
    voices_->setObjectName(QStringLiteral("voiceMenu"));
    QAction* engineDefault = addItem(
        voices_, QStringLiteral("voiceDefault"), QStringLiteral("Default"),
        [&game] { game.chooseSpeechVoice(QString()); }, true);
    // The default item carries an empty string as its data, so checkOnly matches it against an
    // empty `speechVoice`.
    engineDefault->setData(QString());
    // The lambda copies `voice`, because the loop variable does not outlive the iteration.
    for (const QString& voice : speaker.voices()) {
        addItem(
            voices_, QStringLiteral("voice ") + voice, voice,
            [&game, voice] { game.chooseSpeechVoice(voice); }, true)
            ->setData(voice);
    }
    rates_ = options->addMenu(QStringLiteral("Speaking Rate"));
    rates_->setObjectName(QStringLiteral("speakingRateMenu"));
    // Each item's data is the rate as an int, which checkOnly compares with `settings.speechRate`
    // as a QVariant.
    for (int percent : kSpeechRates) {
        addItem(
            rates_, QStringLiteral("speakingRate%1").arg(percent), rateCaption(percent),
            [&game, percent] { game.chooseSpeechRate(percent); }, true)
            ->setData(percent);
    }
    volumes_ = options->addMenu(QStringLiteral("Speaking Volume"));
    volumes_->setObjectName(QStringLiteral("speakingVolumeMenu"));
    for (int percent : kSpeechVolumes) {
        addItem(
            volumes_, QStringLiteral("speakingVolume%1").arg(percent),
            QStringLiteral("%1 %").arg(percent),
            [&game, percent] { game.chooseSpeechVolume(percent); }, true)
            ->setData(percent);
    }
    // The menus are still built when nothing can be heard, so sync keeps their check marks in line
    // with the settings.
    if (!speaker.available()) {
        // Nothing could be heard: said where the player looks for it, and nothing fails.
        options->setToolTipsVisible(true);
        speakCalls_->setEnabled(false);
        speakCalls_->setToolTip(speaker.problem());
        // The tooltip goes on each submenu's own action, the entry the player hovers over in
        // Options.
        for (QMenu* menu : {voices_, rates_, volumes_}) {
            menu->setEnabled(false);
            menu->menuAction()->setToolTip(speaker.problem());
        }
    }
}

void SpeechMenu::sync(const Settings& settings) {
    if (speakCalls_->isChecked() != settings.speakCalls) {
        speakCalls_->setChecked(settings.speakCalls);
    }
    checkOnly(voices_, settings.speechVoice);
    checkOnly(rates_, settings.speechRate);
    checkOnly(volumes_, settings.speechVolume);
    // The speaker is told only of a value that differs from the one it was last given, so repeated
    // syncs with the same settings leave it alone.
    if (settings.speechVoice != voice_) {
        voice_ = settings.speechVoice;
        speaker_.setVoice(voice_);
    }
    if (settings.speechRate != rate_) {
        rate_ = settings.speechRate;
        speaker_.setRate(rate_);
    }
    if (settings.speechVolume != volume_) {
        volume_ = settings.speechVolume;
        speaker_.setVolume(volume_);
    }
}
