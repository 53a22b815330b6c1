#!/usr/bin/env bash
# Benchmark of the main window: the real window on Qt's offscreen platform and a libtorrent session
# with default settings each download one v1 torrent (default 1 GiB) from one libtorrent seeder on
# loopback and then seed for 10 s, in a network namespace of their own; the UI thread's time per
# status update and repaint, and CPU use downloading and idle, medians of three runs.
# Needs root (the namespace, the https port).   bash bench/run-ui-bench.sh [size MiB] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
size=${1:-1024}
rounds=${2:-3}
idle=10
work=${BENCH_WORK_DIR:-/var/tmp/zelvane-ui-bench}

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target ui_bench
rm -rf "$work"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
tools/netns-run.sh build/bench/bench/ui_bench run "$size" "$rounds" "$idle" "$work"
rm -rf "$work"
