// SPDX-License-Identifier: GPL-3.0-or-later
#include "registration.h"

#include "chatlink/chat_state.h"
#include "chatlink/transcript.h"
#include "core/app_title.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "core/user_interface.h"
#include "play/auto_mark.h"
#include "play/board_shows.h"
#include "play/chat_session.h"
#include "play/game_state.h"
#include "play/settings.h"
#include "rules/wire_forms.h"

#include <algorithm>
#include <array>

namespace {
// The palette that randomFlashColour draws from, one entry per index 0 to 17.
constexpr std::array<Colour, 18> kRandomColours = {
    0x0000FF, 0x00C000, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x00FF00, 0xC000C0, 0x0080FF,
    0xFFFF80, 0xFFFFFF, 0x808080, 0xFFFF80, 0x80FF80, 0xC0C0FF, 0x80FFFF, 0xFF80FF, 0xC0E0FF,
};

// Returns false when no card from 1 to Board::kCards is selected.
bool anySelected(const Board& board) {
    for (int c = 1; c <= Board::kCards; ++c) {
        if (board.isSelected(c)) {
            return true;
        }
    }
    return false;
}

const QString kNewGameWhileAutoMarkMessage =
    QStringLiteral("Please wait while I stop Auto Mark. Then Click again.");

// "card 3", "cards 2 and 5", "cards 2, 5 and 7".
QString namedCards(const QList<int>& cards) {
    QString text = cards.size() == 1 ? QStringLiteral("card ") : QStringLiteral("cards ");
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (i > 0) {
            // Each item after the first is preceded by ", ", except the last, which gets " and ";
            // a single card gets no separator.
            text += i == cards.size() - 1 ? QStringLiteral(" and ") : QStringLiteral(", ");
        }
        text += QString::number(cards.at(i));
    }
    return text;
}

} // namespace

const QString Registration::kNewGameNotice =
    QStringLiteral("The host started a new game: the marks of the last game were cleared.\r"
                   "Your cards must be registered again to play in it.");
const QString Registration::kNewGameRegisteredAgainNotice =
    QStringLiteral("The host started a new game: the marks of the last game were cleared.\r"
                   "Your ticked cards are registered again.");
const QString Registration::kRegisterAgainCaption = QStringLiteral("Register Again");

// With no card selected and no host known, the method still goes on: nothing is sent, the flash
// runs, and the finish then leaves every card unregistered.
void Registration::registerSelectedCards() {
    if (!session_.hasChat()) {
        session_.tellNoChat();
        return;
    }
    // The host is looked up even when no card is selected, so a blank host box may be filled as a
    // side effect.
    const bool hostKnown = transcript_.fetchHostIfBlank();
    if (anySelected(game_.board) && !hostKnown) {
        ui_.showMessage(ChatSession::kNoHostMessage, kAppTitle);
        ui_.focusHostBox();
        return;
    }

    // One flash at a time: a registration during another's flash ends that one first.
    finishRegistration();
    Outcome outcome;
    std::array<bool, Board::kCards>& handedOver = outcome.handedOver;
    QList<int>& notHandedOver = outcome.notHandedOver;
    for (int c = 1; c <= Board::kCards; ++c) {
        if (!game_.board.isSelected(c)) {
            continue;
        }
        // Once the chat stayed busy up to the bound, the cards after it are not tried: each
        // would hold the window as long again.
        if (!notHandedOver.isEmpty()) {
            notHandedOver << c;
            continue;
        }
        Card card;
        for (int p = 1; p <= kCardPositions; ++p) {
            // The card's 25 positions are filled from card c's cells, in the column-by-column
            // position order the host message expects.
            card.setNumber(p, game_.board.cellValue(Board::cellAt(c, p)));
        }
        const bool sent =
            session_.sendToHost(chat_.hostName, QString::fromStdString(registrationMessage(card)));
        // handedOver is indexed from 0, so card c uses slot c - 1; cards skipped after a busy chat
        // keep the false they started with.
        handedOver.at(static_cast<std::size_t>(c - 1)) = sent;
        if (!sent) {
            notHandedOver << c;
        }
    }

    // Registrations stay unchanged until finishRegistration applies this outcome at the end of the
    // flash.
    pending_ = outcome;
    flash(0);
}

// Steps 0, 1 and 2 each paint new random colours on every header and cell, then schedule the next
// step; step 3 ends the registration. Because flashTimer_ is a GameTimer, a step that falls due
// while a message box is open waits until it closes. The lambda captures step by value, so each
// scheduled call gets its own number.
void Registration::flash(int step) {
    if (step == 3) {
        finishRegistration();
        return;
    }
    BoardShows::Flash colours;
    for (Colour& colour : colours.headers) {
        colour = randomFlashColour();
    }
    for (Colour& colour : colours.cells) {
        colour = randomFlashColour();
    }
    shows_.flash = colours;
    // The preview is taken off the top so the flash is seen over the cards.
    shows_.previewOnTop = false;
    RoundedPause pause;
    pause.start(clock_);
    flashTimer_.start(pause.msLeft(clock_, 0.5), [this, step] { flash(step + 1); });
}

void Registration::finishRegistration() {
    if (!pending_) {
        return;
    }
    // Stopping the timer first keeps an already scheduled step from firing after the registration
    // is over.
    flashTimer_.stop();
    shows_.flash.reset();
    const Outcome outcome = *pending_;
    // pending_ is cleared before any message is shown, so the outcome is applied once, and a call
    // made while the box is open finds nothing left to finish.
    pending_.reset();
    for (int c = 1; c <= Board::kCards; ++c) {
        const bool registered =
            game_.board.isSelected(c) && outcome.handedOver.at(static_cast<std::size_t>(c - 1));
        game_.board.card(c).registration = {registered, 0};
    }
    if (!outcome.notHandedOver.isEmpty()) {
        ui_.showMessage(QStringLiteral("The registration of %1 did not reach the host: the chat "
                                       "stayed busy.\rPlease register again in a moment.")
                            .arg(namedCards(outcome.notHandedOver)),
                        kAppTitle);
    }
    ui_.focusHostBox();
}

Colour Registration::randomFlashColour() {
    // Many draws fall within one tick of the clock; the source mixes the seed into its state, so
    // the colours still differ from draw to draw.
    random_.reseed(clock_.timeOfDay());
    // index is the draw scaled by the palette size; a draw of 0.5 gives 9. The min() keeps a draw
    // that reaches 1.0 on the last entry, 17, instead of past the end.
    const auto index = static_cast<std::size_t>(random_.next() * kRandomColours.size());
    return kRandomColours.at(std::min(index, kRandomColours.size() - 1));
}

void Registration::hostOpenedNewGame() {
    // The first case covers no ticked cards, where there is nothing to register. The second
    // registers again at once when the option is on. The third leaves the choice to the notice's
    // button.
    if (!anySelected(game_.board)) {
        ui_.showNotice(kNewGameNotice);
    } else if (settings_.registerAgainAtEachNewGame) {
        ui_.showNotice(kNewGameRegisteredAgainNotice);
        registerSelectedCards();
    } else {
        ui_.showNotice(kNewGameNotice,
                       {kRegisterAgainCaption, [this] { registerSelectedCards(); }});
    }
}

void Registration::startNewGame() {
    // While auto mark runs, it is only asked to stop, and the game is left as it is; the player
    // has to click again once it has stopped.
    if (game_.autoMarkRunning()) {
        autoMark_.askToStop();
        ui_.showMessage(kNewGameWhileAutoMarkMessage, kAppTitle);
        return;
    }

    game_.clearGame(settings_.markerColour());

    // A cell marked by hand during the pause belongs to the old game.
    RoundedPause pause;
    pause.start(clock_);
    // The marker colour is read when the timer fires, so a colour changed during the pause is the
    // one used for the second clearing.
    newGameTimer_.start(pause.msLeft(clock_, 0.5), [this] {
        for (int n = 1; n <= Board::kCells; ++n) {
            game_.board.resetCell(n, settings_.markerColour());
        }
    });
}
