#!/bin/sh
# Runs a command in a fresh network namespace that holds only loopback, so that nothing a test
# starts (sessions with DHT, UPnP, LSD; servers) can reach past this machine.
exec unshare --net -- sh -c 'ip link set lo up && exec "$0" "$@"' "$@"
