#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up, builds with warnings as errors, makes the Debian package and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBINGOCARD_WERROR=ON \
    -DBUILD_TESTING=ON >/dev/null
cmake --build build-test
cd build-test
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; echo "cpack -G DEB failed"; exit 1; }
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
