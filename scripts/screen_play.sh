# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The steps a player takes in the window, for the screenshot scripts, which source this file.
# Places are given as at 100 %; zoom (125, 150 or 200, default 100) scales them.

# Sets everything up (its arguments go to setup.sh), with what drives the virtual display and
# takes the pictures, and builds the program and the simulated host in build/.
# shellcheck disable=SC2120 # the demo host alone needs no more than --screens
build_for_screens() {
    scripts/setup.sh --screens "$@"
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --target bingocard wadapi >/dev/null
}

# Sets X, Y, WIDTH and HEIGHT to the card window's place and size, and top to the top of the
# cards below its menu bar.
find_card_window() {
    local wid; wid=$(xdotool search --name "Kobi Lask Bingo" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    top=$((HEIGHT * 100 / ${zoom:-100} - 8400 / 15))
}

click() {
    xdotool mousemove $((X + $1 * ${zoom:-100} / 100)) $((Y + $2 * ${zoom:-100} / 100)) click 1
    sleep 0.4
}

# Clicks a box and types its new text in place of the old.
type_into() {
    click "$1" "$2"; xdotool key ctrl+a; xdotool type "$3"
}

# Ticks the first cards, up to four.
tick_cards() {
    local card
    for card in $(seq 1 "$1"); do
        case $card in
        4) click 90 $((top + 224 + 104)) ;;
        *) click 6 $((top + (card - 1) * 112 + 104)) ;;
        esac
    done
}

# With the cards ticked and the games typed in: Register Selected, the bingo auto call on
# (Options, Auto Calls) and Start Auto Mark.
register_and_start_auto_mark() {
    click 124 $((top + 130)); sleep 3 # Register Selected, and its flash
    click 20 $((top - 12))
    xdotool key Down Down Down Down Down Right Return; sleep 0.5
    click 124 $((top + 152))
}
