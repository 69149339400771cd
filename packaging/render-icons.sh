#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG sizes of the icon from its SVG; run after changing the SVG and commit the PNGs.
# Needs rsvg-convert (Debian's librsvg2-bin, which scripts/setup.sh --tests installs).
set -euo pipefail
cd "$(dirname "$0")/icons/hicolor"
id=io.github.bingocard.BingoCard
for size in 16 32 48 64 128 256; do
    mkdir -p "${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "scalable/apps/$id.svg" -o "${size}x${size}/apps/$id.png"
done
