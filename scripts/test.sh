#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBINGOCARD_WERROR=ON \
    -DBUILD_TESTING=ON >/dev/null
cmake --build build-test
cd build-test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
