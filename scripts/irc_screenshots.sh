#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a game in an IRC channel on a virtual display and saves two screenshots: the Chat
# Connection dialog (docs/irc-dialog.png) and the window during the game (docs/irc-game.png).
# The IRC server is a private ngircd on a free loopback port; the host is a small script here.
# Usage: scripts/irc_screenshots.sh [seconds of auto mark, default 40]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/screen_play.sh

# The host of the game: greets, opens a game, waits for a card, calls its first row and a few
# other numbers, and answers a claim.
host() {
    local port=$1
    exec 3<>"/dev/tcp/127.0.0.1/$port"
    say() { printf 'PRIVMSG #bingo :%s\r\n' "$1" >&3; }
    printf 'NICK Sam\r\nUSER host 0 * :Bingo host\r\nJOIN #bingo\r\n' >&3
    local line card="" numbers=()
    while IFS= read -r -t 120 line <&3; do
        line=${line%$'\r'}
        case $line in
        PING*) printf 'PONG %s\r\n' "${line#PING }" >&3 ;;
        *" 366 Sam #bingo "*)
            say "Hello everyone, YOUR HOST IS Sam"
            say "STARTING NEW GAME - one line wins. Register your cards with me now." ;;
        ":Bea!"*" PRIVMSG Sam :Bingo "*)
            card=${line##*:Bingo }
            say "Thanks Bea, your card is in."
            # The first row of the card, then two numbers that are not on it.
            for column in 0 1 2 3 4; do
                numbers+=($((10#${card:$((10 * column)):2})))
            done
            for n in 4 63 "${numbers[@]}"; do
                sleep 2
                say "$(echo BINGO | cut -c$(((n - 1) / 15 + 1))) - $n"
            done ;;
        ":Bea!"*" PRIVMSG Sam :*** BINGO ***"*)
            say "BINGO is good! Bea wins the game." ;;
        esac
    done
}

play() {
    export HOME XDG_CONFIG_HOME XDG_DATA_HOME
    HOME=$(mktemp -d) XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
    local work; work=$(mktemp -d)
    local port=$((20000 + RANDOM % 20000))
    cat >"$work/ngircd.conf" <<EOF
[Global]
Name = irc.bingo.test
Info = screenshot server
Listen = 127.0.0.1
Ports = $port
PidFile = $work/ngircd.pid
MotdPhrase = Welcome
$( [ "$(id -u)" -eq 0 ] && printf 'ServerUID = nobody\nServerGID = nogroup\n' )
[Limits]
MaxNickLength = 30
[Options]
DNS = no
Ident = no
PAM = no
EOF
    [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$work"
    /usr/sbin/ngircd -n -f "$work/ngircd.conf" >"$work/ngircd.log" 2>&1 &
    local server=$!
    sleep 1
    host "$port" &
    local bot=$!

    cd "$root/build"
    # The game, started from the command line.
    ./bingocard --chat "irc://127.0.0.1:$port/bingo" --nick Bea &
    local pid=$!
    sleep 3
    find_card_window
    tick_cards 1
    type_into 110 $((top + 60)) "1 line"
    register_and_start_auto_mark
    sleep "$seconds"
    import -window root -crop "$((2600 / 15 - 8))x$((9100 / 15 - 27))+$X+$Y" +repage \
        "$root/docs/irc-game.png"
    kill "$pid"; sleep 1

    # The dialog, opened from Options on a start with the choice remembered.
    mkdir -p "$XDG_CONFIG_HOME/bingocard"
    printf '[chat]\nconnection=irc\nserver=127.0.0.1\nport=%s\ntls=false\nnick=Bea\nchannel=#bingo\n' \
        "$port" >"$XDG_CONFIG_HOME/bingocard/chat.ini"
    ./bingocard &
    pid=$!
    sleep 3
    find_card_window
    click 20 $((top - 12)); sleep 0.1
    xdotool key Down Down Down Down Down Down Down Down Return; sleep 1 # Chat Connection..., eighth
    local dialog; dialog=$(xdotool search --name "Chat Connection" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$root/docs/irc-dialog.png"
    xdotool key Escape; sleep 0.5
    kill "$pid"
    kill "$bot" "$server" 2>/dev/null || true
}

if [ "${1:-}" = --on-display ]; then
    seconds=$2
    play
    exit 0
fi
seconds=${1:-40}
build_for_screens --tests

xvfb-run -a -s '-screen 0 700x700x24' "$0" --on-display "$seconds"
echo "saved docs/irc-dialog.png and docs/irc-game.png"
