#!/usr/bin/env python3
"""Time from process start to first paint, and resident memory at idle with the window shown:
the client beside a one-label Qt program. Usage: run-startup.py BUILD_DIR [RUNS]"""
import os
import statistics
import subprocess
import sys
import tempfile
import time


def measure(program):
    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        start = time.perf_counter()
        child = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, text=True)
        painted = None
        rss = None
        for line in child.stdout:
            if line.startswith("painted"):
                painted = (time.perf_counter() - start) * 1000
            elif line.startswith("rss"):
                rss = int(line.split()[1])
        child.wait()
        return painted, rss


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    rows = [("one-label Qt program", os.path.join(build, "bench", "label_floor")),
            ("ZelvaneShareDLClient", os.path.join(build, "bench", "client_probe"))]
    print(f"{'program':24} {'first paint ms (median)':>24} {'idle RSS kB (median)':>22}")
    for name, program in rows:
        results = [measure(program) for _ in range(runs)]
        paint = statistics.median(r[0] for r in results)
        rss = statistics.median(r[1] for r in results)
        print(f"{name:24} {paint:24.1f} {rss:22.0f}")


if __name__ == "__main__":
    main()
