#!/usr/bin/env bash
# The client's main job, shown without a network: builds the client with loopback hosts and a demo
# CA, serves a small generated game over HTTPS, a tracker and an independent seeder (aria2c), runs
# the real client in an X window under Xvfb, drives it with mouse and keyboard, and saves a
# screenshot of each stage under build/demo/shots/. Everything runs in a network namespace of its
# own that holds only loopback, and everything it starts is stopped at the end. Needs root.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$top/build/demo

if [ "${1:-}" != "--inside" ]; then
  bash "$top/tools/install-deps.sh"
  mkdir -p "$build"
  [ -f "$build/ca/ca.pem" ] || sh "$top/tools/fixtures/make-test-ca.sh" "$build/ca"
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELVANE_TESTS=OFF \
    -DZELVANE_TORRENT_HOST_FIRST=127.0.0.1 -DZELVANE_TORRENT_HOST_SECOND=127.0.0.2 \
    -DZELVANE_FORUM_HOST=127.0.0.3 -DZELVANE_WEB_HOST=127.0.0.4 \
    "-DZELVANE_DHT_ROUTERS=127.0.0.1:25401,127.0.0.1:6881,127.0.0.1:6881,127.0.0.1:6881" \
    "-DZELVANE_CA_BUNDLE=$build/ca/ca.pem" >/dev/null
  cmake --build "$build" -j "$(nproc)"
  exec unshare --net -- "$0" --inside
fi

ip link set lo up
work=$build/run
shots=$build/shots
rm -rf "$work" "$shots"
mkdir -p "$work/web" "$work/seed" "$shots"
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config HOME=$work
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export LANG=en_US.UTF-8 LANGUAGE=en_US DEMO_OPEN_LOG=$work/opened.log

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# The tracker says where the seeder is; its first line is "PORT <n>".
coproc TRACKER { exec /usr/bin/python3 "$top/tools/fixtures/tracker.py"; }
pids+=("$TRACKER_PID")
read -r _ tracker_port <&"${TRACKER[0]}"

python3 "$top/tools/demo/make_demo_game.py" "$work/seed" "http://127.0.0.1:$tracker_port/announce" \
  "$work/web/en.torrent" 192
for path in cn hk jp; do cp "$work/web/en.torrent" "$work/web/$path.torrent"; done

coproc WEB { exec /usr/bin/python3 "$top/tools/fixtures/https_server.py" --bind 127.0.0.1 --port 443 \
  --cert "$build/ca/server.pem" --key "$build/ca/server-key.pem" --root "$work/web"; }
pids+=("$WEB_PID")
read -r _ _ <&"${WEB[0]}"

# An independent client seeds, slowly enough that the rates can be watched.
aria2c --quiet=true --dir="$work/seed" --bt-seed-unverified=true --seed-ratio=0.0 \
  --enable-dht=false --enable-dht6=false --bt-enable-lpd=false --enable-peer-exchange=false \
  --disable-ipv6=true --interface=127.0.0.5 --listen-port=6881 \
  --max-overall-upload-limit=16M "$work/web/en.torrent" &
pids+=("$!")

Xvfb :77 -screen 0 1280x800x24 -nolisten tcp &
pids+=("$!")
export DISPLAY=:77
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

PATH=$top/tools/demo:$PATH "$build/app/ZelvaneShareDLClient" &
client=$!
pids+=("$client")
window=$(xdotool search --sync --onlyvisible --class ZelvaneShareDLClient | head -n 1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y of the window

shot() { import -window root "$shots/$1.png"; echo "saved $shots/$1.png"; }
click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.5; }

shot 1-start
click 25 353                                   # the agreement box
click 300 266                                  # the directory field
xdotool type --delay 20 "$work/games"
shot 2-ready
click 722 296                                  # Start
sleep 4
shot 3-downloading

game=$work/games/Quillmoor
for _ in $(seq 240); do
  [ -f "$game/data/textures/terrain.pak" ] && cmp -s "$game/data/textures/terrain.pak" \
    "$work/seed/Quillmoor/data/textures/terrain.pak" && break
  sleep 0.5
done
sleep 3                                        # the next refresh turns the button into Install
shot 4-install
click 722 296                                  # Install
for _ in $(seq 40); do [ -f "$game/INSTALLED.txt" ] && break; sleep 0.25; done
shot 5-installed
if [ -f "$game/INSTALLED.txt" ]; then
  echo "the client downloaded the game and started its installer: $(cat "$game/INSTALLED.txt")"
else
  echo "the installer did not run" >&2
  exit 1
fi
