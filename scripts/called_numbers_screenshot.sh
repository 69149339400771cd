#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a game against the demo host in a real window on a virtual display with the Called
# Numbers window open, clicking as a player would, and saves a screenshot of both windows once
# the host has answered the claim: docs/called-numbers.png unless a path is given.
# Usage: scripts/called_numbers_screenshot.sh [output.png] [most seconds to wait for the answer]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/screen_play.sh

play() {
    export HOME; HOME=$(mktemp -d) # fresh settings
    cd build && rm -f demo-chat.log
    ./bingocard &
    local pid=$!
    sleep 2
    find_card_window
    click 20 $((top - 12))                  # Options, Show Called Numbers
    xdotool key Up Up Up Up Return; sleep 1 # (the fourth item from the end)
    click 124 $((top + 10))                 # Host
    tick_cards 4
    type_into 110 $((top + 60)) "1 line"
    type_into 110 $((top + 93)) "Four Corners"; xdotool key Return
    register_and_start_auto_mark
    local waited=0
    until grep -q "BINGO is good" demo-chat.log 2>/dev/null || [ "$waited" -ge "$seconds" ]; do
        sleep 1; waited=$((waited + 1))
    done
    sleep 3 # a pass shows the answer
    local tool; tool=$(xdotool search --name "Called Numbers" | head -1)
    local shots; shots=$(mktemp -d)
    import -window root -crop "$((2600 / 15 - 8))x$((9100 / 15 - 27))+$X+$Y" +repage "$shots/cards.png"
    eval "$(xdotool getwindowgeometry --shell "$tool")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$shots/called.png"
    # Side by side on a plain ground, as they stand on the screen.
    convert "$shots/cards.png" -size 4x1 xc:'#e8e8e8' "$shots/called.png" \
        -background '#e8e8e8' -gravity north +append "$out"
    rm -r "$shots"
    kill "$pid"
}

if [ "${1:-}" = --on-display ]; then
    out=$2 seconds=$3
    play
    exit 0
fi
out=$(realpath -m "${1:-docs/called-numbers.png}")
seconds=${2:-300}
build_for_screens

xvfb-run -a -s '-screen 0 1280x1024x24' "$0" --on-display "$out" "$seconds"
echo "saved $out; the chat is in build/demo-chat.log"
