#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running need, when it is missing (Debian 12); with --tests also what
# the tests and the Debian package need (with the npm packages that drive the test browser), with
# --screens what the screenshot scripts drive the virtual display and take the pictures with. The
# two may be given together.
set -euo pipefail
# qt6-base-dev brings Qt Network (libqt6network6) too; qt6-multimedia-dev plays the cues;
# qt6-websockets-dev serves bingohost's display; libssl-dev: the hosts seal their draws with
# SHA-256 from OpenSSL's libcrypto. qt6-speech-dev says the calls, with flite's engine, which needs
# no daemon; its CMake files want Qt6QmlIntegration from qt6-declarative-dev, which Debian does not
# pull in. qtkeychain-qt6-dev keeps the IRC passwords in the desktop's keyring.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6test6
          qt6-websockets-dev libxkbcommon-dev libgl-dev libssl-dev xvfb xauth fonts-dejavu-core
          fonts-dejavu-extra qt6-speech-dev qt6-declarative-dev qt6-speech-flite-plugin
          qtkeychain-qt6-dev)
tests=false
for flag in "$@"; do
    case "$flag" in
    --tests)
        # Checking the installed desktop files, manual pages and systemd unit, packaging and
        # checking the package, and rendering the icon.
        packages+=(desktop-file-utils appstream man-db systemd dpkg-dev file lintian librsvg2-bin)
        # The IRC tests start servers of their own (the packages' system services are not used):
        # ngircd for plain IRC, inspircd with atheme-services for IRCv3 and accounts.
        packages+=(ngircd inspircd atheme-services openssl)
        # The display tests drive a real browser through puppeteer-core on Node.js.
        packages+=(chromium)
        command -v npm >/dev/null || packages+=(nodejs npm)
        tests=true
        # The page on checking draws shows it in Python; a test runs those lines.
        packages+=(python3)
        # The keyring tests start a D-Bus session bus and GNOME's keyring daemon of their own; the
        # speech tests a PulseAudio server with a null sink, and try the speech daemon's engine
        # without its daemon.
        packages+=(dbus-daemon gnome-keyring pulseaudio qt6-speech-speechd-plugin)
        ;;
    --screens)
        packages+=(xdotool imagemagick)
        ;;
    *)
        echo "usage: $0 [--tests] [--screens]" >&2
        exit 2
        ;;
    esac
done
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
if $tests; then
    # puppeteer-core drives the chromium above and downloads no browser of its own.
    browser_tests="$(dirname "$0")/../tests/display"
    if [ "$browser_tests/package-lock.json" -nt "$browser_tests/node_modules/.package-lock.json" ]
    then
        PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$browser_tests" --no-audit --no-fund --silent
    fi
fi
