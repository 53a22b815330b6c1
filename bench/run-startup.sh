#!/usr/bin/env bash
# Builds the measured programs in a release build and prints start-up time and idle memory of the
# client beside a one-label Qt program. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j "$(nproc)" --target client_probe label_floor
python3 bench/run-startup.py build/bench "${1:-7}"
