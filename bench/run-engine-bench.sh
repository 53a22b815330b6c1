#!/usr/bin/env bash
# Download benchmark of the engine: our driver, a libtorrent session with default settings and
# aria2c each fetch one v1 torrent (default 1 GiB) from one libtorrent seeder on loopback, in a
# network namespace of their own; medians of three runs and the disk's fdatasync write ceiling.
# Needs root (the namespace).   bash bench/run-engine-bench.sh [size MiB] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
size=${1:-1024}
rounds=${2:-3}
work=${BENCH_WORK_DIR:-/var/tmp/zelvane-engine-bench}

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target engine_bench
rm -rf "$work"
tools/netns-run.sh build/bench/bench/engine_bench run "$size" "$rounds" "$work"
rm -rf "$work"
