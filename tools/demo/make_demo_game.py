#!/usr/bin/env python3
"""Makes the demo's small game and its v1 torrent.

The game is a few folders of data, a setup.exe that only writes a marker file next to itself, and a
readme. Usage: make_demo_game.py <parent folder> <announce url> <torrent file> <MiB of data>
"""
import hashlib
import os
import random
import sys

PIECE = 256 * 1024

SETUP = """#!/bin/sh
# The demo's installer: it only shows that the client started it.
echo "installed by $0 at $(date)" > "$(dirname "$0")/INSTALLED.txt"
"""


def bencode(value):
    if isinstance(value, int):
        return b"i%de" % value
    if isinstance(value, str):
        value = value.encode()
    if isinstance(value, bytes):
        return b"%d:%s" % (len(value), value)
    if isinstance(value, list):
        return b"l" + b"".join(bencode(v) for v in value) + b"e"
    return b"d" + b"".join(bencode(k) + bencode(value[k]) for k in sorted(value)) + b"e"


def main():
    parent, announce, torrent_path, mib = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    root = os.path.join(parent, "Quillmoor")
    rng = random.Random(7)
    files = [("setup.exe", SETUP.encode()), ("readme.txt", b"Quillmoor demo build.\n")]
    chunk = mib * 1024 * 1024 // 3
    for name in ("data/world.pak", "data/audio/music.pak", "data/textures/terrain.pak"):
        files.append((name, rng.randbytes(chunk)))

    pieces, pending, entries = [], b"", []
    for name, content in files:
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)
        entry = {"length": len(content), "path": name.split("/")}
        if name.endswith(".exe"):
            os.chmod(path, 0o755)
            entry["attr"] = "x"  # the downloaded copy is executable too
        entries.append(entry)
        pending += content
        while len(pending) >= PIECE:
            pieces.append(hashlib.sha1(pending[:PIECE]).digest())
            pending = pending[PIECE:]
    if pending:
        pieces.append(hashlib.sha1(pending).digest())

    info = {"name": "Quillmoor", "piece length": PIECE, "pieces": b"".join(pieces), "files": entries}
    with open(torrent_path, "wb") as f:
        f.write(bencode({"announce": announce, "info": info}))


if __name__ == "__main__":
    main()
