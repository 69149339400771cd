#!/usr/bin/env bash
# Installs what building and running need, when it is missing (Debian 12); with --tests also what
# the tests and the Debian package need, with --screens what the screenshot scripts drive the
# virtual display and take the pictures with. The two may be given together.
set -euo pipefail
# qt6-base-dev brings Qt Network (libqt6network6) too; qt6-multimedia-dev plays the cues.
packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6test6
          libxkbcommon-dev libgl-dev xvfb xauth fonts-dejavu-core fonts-dejavu-extra)
for flag in "$@"; do
    case "$flag" in
    --tests)
        # Checking the installed desktop files and manual pages, packaging, and rendering the icon.
        packages+=(desktop-file-utils appstream man-db dpkg-dev file librsvg2-bin)
        # The IRC tests start servers of their own (the packages' system services are not used):
        # ngircd for plain IRC, inspircd with atheme-services for IRCv3 and accounts.
        packages+=(ngircd inspircd atheme-services openssl)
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
