#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs build_for_screens (scripts/screen_play.sh) as a user who is not root, on a machine where no
# package is installed, with stand-ins for the package tools, sudo and cmake, and checks that what
# drives the virtual display is installed through sudo, as everything else is.
# Usage: check_screens_setup.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$stage/bin"
calls=$stage/calls
stand_in() {
    printf '#!/bin/sh\n%s\n' "$2" >"$stage/bin/$1"
    chmod +x "$stage/bin/$1"
}
stand_in dpkg-query 'exit 1'
stand_in id 'echo 1000'
stand_in sudo "echo sudo \"\$@\" >>'$calls'"
stand_in apt-get "echo apt-get \"\$@\" >>'$calls'"
stand_in cmake 'exit 0'

(cd "$source_dir" &&
    PATH="$stage/bin:$PATH" bash -c 'source scripts/screen_play.sh && build_for_screens') \
    >"$stage/log" 2>&1 || fail "build_for_screens failed: $(cat "$stage/log")"

for package in xdotool imagemagick; do
    grep -q "^sudo apt-get install .* $package\( \|\$\)" "$calls" ||
        fail "$package was not installed through sudo: $(cat "$calls")"
done
if grep -q '^apt-get' "$calls"; then
    fail "apt-get ran without sudo: $(grep '^apt-get' "$calls")"
fi
echo "the screenshot scripts install what they need through sudo"
