#!/usr/bin/env bash
# The swarm benchmark's network: network namespaces that reach nothing but each other. A hub
# namespace routes between one veth pair per peer ("web" 203.0.113.1 with the tracker and the
# torrent file, "seed" 203.0.113.2, clients "c1".."cN" from 198.51.100.11); documentation addresses,
# so that libtorrent counts the peers as remote, and no default route anywhere. Shaping by tbf: the
# seed's upload on its own link, each client's download on the hub's link to it. With "delay" every
# packet that the hub forwards goes through netfilter queue 0, where the benchmark's delay line
# holds it (so no sch_netem is needed).
#
#   swarm-net.sh up <clients> <seed upload Mbit/s> <client download Mbit/s> <delay|nodelay>
#   swarm-net.sh down
set -euo pipefail

prefix=zsw
hub=$prefix-hub

in_ns() { ip netns exec "$1" "${@:2}"; }

# tbf on `dev` in namespace `ns` at `mbit`; the burst holds a whole offloaded segment.
shape() {
  in_ns "$1" tc qdisc add dev "$2" root tbf rate "${3}mbit" burst 256kb latency 200ms
}

# A peer namespace `name` with `address`, linked to the hub.
add_peer() {
  local name=$1 address=$2 ns=$prefix-$1
  ip netns add "$ns"
  ip link add "v-$name" netns "$hub" type veth peer name eth0 netns "$ns"
  ip -n "$ns" link set lo up
  ip -n "$ns" address add "$address/24" dev eth0
  ip -n "$ns" link set eth0 up
  # Both documentation ranges are reached over the link; the hub answers for every address.
  for range in 198.51.100.0/24 203.0.113.0/24; do
    ip -n "$ns" route replace "$range" dev eth0
  done
  # The hub answers for the other peers at once: proxy ARP waits up to 0.8 s by default.
  in_ns "$hub" sysctl -qw "net.ipv4.neigh.v-$name.proxy_delay=0"
  ip -n "$hub" link set "v-$name" up
  ip -n "$hub" route add "$address/32" dev "v-$name"
}

# Ends what a benchmark that stopped short left running in the namespaces, then removes them.
down() {
  for ns in $(ip netns list | awk '{print $1}' | grep "^$prefix-" || true); do
    for pid in $(ip netns pids "$ns"); do kill -KILL "$pid" 2>/dev/null || true; done
    ip netns delete "$ns"
  done
}

up() {
  local clients=$1 seedMbit=$2 clientMbit=$3 delay=$4
  down
  ip netns add "$hub"
  ip -n "$hub" link set lo up
  # An address of its own, so that the hub's own ARP requests have a sender.
  ip -n "$hub" address add 192.0.2.1/32 dev lo
  in_ns "$hub" sysctl -qw net.ipv4.ip_forward=1 net.ipv4.conf.all.proxy_arp=1
  add_peer web 203.0.113.1
  add_peer seed 203.0.113.2
  shape "$prefix-seed" eth0 "$seedMbit"
  for i in $(seq 1 "$clients"); do
    add_peer "c$i" "198.51.100.$((10 + i))"
    shape "$hub" "v-c$i" "$clientMbit"
  done
  if [ "$delay" = delay ]; then
    # Without a listener on the queue, packets pass undelayed instead of being dropped.
    in_ns "$hub" iptables -A FORWARD -j NFQUEUE --queue-num 0 --queue-bypass
  fi
}

case "${1:-}" in
  up) up "$2" "$3" "$4" "$5" ;;
  down) down ;;
  *) echo "usage: $0 up <clients> <seed Mbit/s> <client Mbit/s> <delay|nodelay> | down" >&2; exit 2 ;;
esac
