#!/usr/bin/env bash
# Swarm benchmark: a seed box, our tracker and N = 1, 4, 16, 32 clients of each kind (our driver,
# a libtorrent session with default settings, aria2c) in network namespaces on documentation
# addresses, 25 ms each way, the seed's upload and each client's download shaped; one round without
# delay and one with a Transmission seed box. Prints the time for the last client to finish, the seed
# box's upload over the payload, CPU and memory per client and the ratios between the kinds.
# Needs root (namespaces, netfilter queue); a full run takes about half an hour.
#   bash bench/run-swarm-bench.sh [size MiB] [seed upload Mbit/s] [client download Mbit/s]
set -euo pipefail
cd "$(dirname "$0")/.."
# The Transmission seed box and the netfilter queue of the delay line are the benchmark's alone.
# The benchmark starts its own daemon in a namespace: the system service that Transmission's package
# enables would run in the machine's at the next boot, so one installed for the benchmark is
# disabled (one that was there before is left alone).
daemon_was_there=true
dpkg-query -W -f='${Status}' transmission-daemon 2>/dev/null | grep -q 'install ok installed' || daemon_was_there=false
bash tools/install-deps.sh iptables transmission-daemon transmission-cli
$daemon_was_there || systemctl disable --now transmission-daemon 2>/dev/null || true
size=${1:-256}
seed=${2:-80}
client=${3:-160}
work=${BENCH_WORK_DIR:-/var/tmp/zelvane-swarm-bench}

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench --target swarm_bench
rm -rf "$work"
trap 'bash bench/swarm-net.sh down; rm -rf "$work"' EXIT
build/bench/bench/swarm_bench run "$size" "$seed" "$client" "$work"
