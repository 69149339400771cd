/*
 * Handles a card's select box: a click reseeds the random source from the clock, paints the card's
 * B header and its five headers in the select colour when selected or grey otherwise, and hands
 * focus back to the host box; setSelected routes changes through that click.
 */
#include "card_editing.h"

#include "board/model.h"
#include "chatlink/chat_link.h"
#include "core/clock.h"
#include "core/random_source.h"
#include "core/user_interface.h"
#include "evaluation/game_rules.h"

const char* const CardEditing::kRegisteredCardMessage =
    "That card is marked 'Registered'.\rClick 'Options / Clear All Marks - New Game'\r"
    "clear the card before changing the numbers.";
const char* const CardEditing::kRegisteredCardsMessage =
    "One or both of the cards are marked 'Registered'.\rClick 'Options / Clear All Marks - New "
    "Game'\rclear the card before changing the numbers.";

void CardEditing::Card_Select_Click(int card) {
    random_.reseed(clock_.timeOfDay());
    // Selected cards take the shared select colour; unselected ones go back to grey.
    const Colour colour = model_.board.isSelected(card) ? model_.SelectColour : kGrey;
    model_.board.lblB(card) = colour;
    // Card c owns headers 5c-4 through 5c; for example, card 2 owns headers 6 to 10.
    for (int h = 5 * card - 4; h <= 5 * card; ++h) {
        model_.board.Card_Label(h).background = colour;
    }
    ui_.focusHost();
}

void CardEditing::setSelected(int card, bool checked) {
    // Only a real change runs the click handler, so setting the state a box already has neither
    // reseeds nor repaints.
    if (model_.board.Card_Select(card).checked != checked) {
        model_.board.Card_Select(card).checked = checked;
        Card_Select_Click(card);
    }
}

// TODO(card editing)
void CardEditing::cellMouseDown(int, MouseButton) {}
void CardEditing::lblBMouseDown(int) {}
void CardEditing::cellDragDrop(int) {}
