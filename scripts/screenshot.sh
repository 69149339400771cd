#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a game against the demo host in a real window on a virtual display, clicking as a player
# would, and saves a screenshot of the window: docs/screenshot.png unless a path is given. With
# ZOOM set to 125, 150 or 200 the window is drawn at that size (Options, Zoom).
# Usage: [ZOOM=200] scripts/screenshot.sh [output.png] [seconds of auto mark, default 120]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/screen_play.sh

play() {
    export HOME; HOME=$(mktemp -d) # fresh settings
    if [ "$zoom" != 100 ]; then
        mkdir -p "$HOME/.config/bingocard"
        printf '[Options]\nZoom=%s\n' "$zoom" >"$HOME/.config/bingocard/bingocard.ini"
    fi
    cd build && rm -f demo-chat.log
    ./bingocard &
    local pid=$!
    sleep 2
    find_card_window
    click 124 $((top + 10)) # Host
    tick_cards 4
    type_into 110 $((top + 60)) "1 line"
    register_and_start_auto_mark
    sleep "$seconds"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$out"
    kill "$pid"
}

zoom=${ZOOM:-100}
if [ "${1:-}" = --on-display ]; then
    out=$2 seconds=$3
    play
    exit 0
fi
out=$(realpath -m "${1:-docs/screenshot.png}")
seconds=${2:-120}
build_for_screens

screen=400x700x24
[ "$zoom" = 100 ] || screen=1600x1400x24
xvfb-run -a -s "-screen 0 $screen" "$0" --on-display "$out" "$seconds"
echo "saved $out; the chat is in build/demo-chat.log"
