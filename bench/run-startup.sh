#!/usr/bin/env bash
# Builds the measured programs in a release build and prints start-up time and idle memory of the
# client beside a one-label Qt program. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVANE_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target client_probe label_floor
python3 bench/run-startup.py build/release "${1:-7}"
