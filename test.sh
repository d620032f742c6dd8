#!/usr/bin/env bash
# Builds the program and its tests and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build-tests -DBUILD_TESTING=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd build-tests
ctest --output-on-failure -j"$(nproc)"
