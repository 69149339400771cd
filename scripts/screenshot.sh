#!/usr/bin/env bash
# Plays a game against the demo host in a real window on a virtual display, clicking as a player
# would, and saves a screenshot of the window: docs/screenshot.png unless a path is given. With
# ZOOM set to 125, 150 or 200 the window is drawn at that size (Options, Zoom).
# Usage: [ZOOM=200] scripts/screenshot.sh [output.png] [seconds of auto mark, default 120]
set -euo pipefail
cd "$(dirname "$0")/.."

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
    local wid; wid=$(xdotool search --name "Kobi Lask Bingo" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    # Below the menu bar: the eight cards take the rest. Places are given at 100 %.
    local top=$((HEIGHT * 100 / zoom - 8400 / 15))
    click() {
        xdotool mousemove $((X + $1 * zoom / 100)) $((Y + $2 * zoom / 100)) click 1
        sleep 0.4
    }
    click 124 $((top + 10))                                  # Host
    for holder_top in 0 112 224; do click 6 $((top + holder_top + 104)); done # cards 1..3
    click 90 $((top + 224 + 104))                            # card 4
    click 110 $((top + 60)); xdotool key ctrl+a; xdotool type "1 line"
    click 124 $((top + 130)); sleep 3                        # Register Selected, and its flash
    click 20 $((top - 12))                                   # Options, Auto Calls, bingo on
    xdotool key Down Down Down Down Down Right Return; sleep 0.5
    click 124 $((top + 152))                                 # Start Auto Mark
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
scripts/setup.sh
for p in xdotool imagemagick; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" ||
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null
done
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null

screen=400x700x24
[ "$zoom" = 100 ] || screen=1600x1400x24
xvfb-run -a -s "-screen 0 $screen" "$0" --on-display "$out" "$seconds"
echo "saved $out; the chat is in build/demo-chat.log"
