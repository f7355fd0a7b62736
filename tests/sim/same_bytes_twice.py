#!/usr/bin/env python3
"""Runs every scenario under a folder twice and checks that both runs print the same bytes.

usage: same_bytes_twice.py BUS_SIM FOLDER [JOBS]
JOBS bounds the runs at once (default: $BUS_JOBS, else 2).
"""
import concurrent.futures
import difflib
import os
import pathlib
import subprocess
import sys


def run(sim, scn):
    r = subprocess.run([sim, "run", str(scn)], capture_output=True, timeout=600)
    # A temporary data directory is named in no output; the file's own path is the same.
    return r.returncode, r.stdout + r.stderr


def check(sim, scn):
    first, second = run(sim, scn), run(sim, scn)
    if first == second:
        return None
    a = first[1].decode(errors="replace").splitlines()
    b = second[1].decode(errors="replace").splitlines()
    diff = "\n".join(list(difflib.unified_diff(a, b, "first run", "second run", lineterm=""))[:40])
    return f"{scn}: the two runs differ (exit {first[0]} and {second[0]})\n{diff}"


def main():
    sim, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else int(os.environ.get("BUS_JOBS") or 2)
    files = sorted(folder.rglob("*.scn"))
    if not files:
        print(f"no scenarios under {folder}")
        return 1
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        failures = [f for f in pool.map(lambda s: check(sim, s), files) if f]
    for f in failures:
        print(f)
    print(f"{len(files) - len(failures)} of {len(files)} scenarios printed the same bytes twice")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
