#!/usr/bin/env bash
# Installs what is missing, builds the client and its tests with warnings as errors, and runs every
# test: once under AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded ones again under
# ThreadSanitizer.
# Tests that start a server or a session run in network namespaces of their own, so this needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=$(nproc)
# The sanitizers' options are the tests' own environment (tests/CMakeLists.txt): a plain ctest in
# either build folder runs the tests exactly as this does.

cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVANE_WERROR=ON "-DZELVANE_SANITIZE=address,undefined" >/dev/null
cmake --build build/asan -j "$jobs"
# The benchmarks are no tests and not built by default; built here, a change that breaks one fails.
cmake --build build/asan -j "$jobs" --target benchmarks
ctest --test-dir build/asan -j "$jobs" --output-on-failure

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELVANE_WERROR=ON -DZELVANE_SANITIZE=thread >/dev/null
cmake --build build/tsan -j "$jobs"
ctest --test-dir build/tsan -j "$jobs" --output-on-failure -L threaded
