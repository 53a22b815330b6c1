#!/usr/bin/env bash
# Installs what is missing, builds the client and its tests, and runs every test: once under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded ones again under ThreadSanitizer.
# Tests that start a server or a session run in network namespaces of their own, so this needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=$(nproc)
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DZELVANE_SANITIZE=address,undefined" >/dev/null
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan -j "$jobs" --output-on-failure

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVANE_SANITIZE=thread >/dev/null
cmake --build build/tsan -j "$jobs"
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan-suppressions.txt" ctest --test-dir build/tsan -j "$jobs" --output-on-failure -L threaded
