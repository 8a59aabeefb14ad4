#!/usr/bin/env python3
"""Start-up to first frame and private memory, side by side: every program
once per round, in a new order each round, after a warm-up round.
Usage: startup.py FIRST_FRAME ROUNDS NAME=COMMAND..."""
import random
import shlex
import statistics
import subprocess
import sys


def measure(first_frame, command):
    out = subprocess.run([first_frame] + shlex.split(command), capture_output=True, text=True,
                         timeout=60)
    if out.returncode != 0:
        raise RuntimeError(f"{command}: {out.stderr.strip()}")
    ms, kb = out.stdout.split()
    return float(ms), int(kb)


def main():
    first_frame, rounds = sys.argv[1], int(sys.argv[2])
    programs = [arg.split("=", 1) for arg in sys.argv[3:]]
    times = {name: [] for name, _ in programs}
    memory = {name: [] for name, _ in programs}
    rng = random.Random(20261220)
    for name, command in programs:
        measure(first_frame, command)  # warm-up: caches, fonts, page cache
    for _ in range(rounds):
        order = programs[:]
        rng.shuffle(order)
        for name, command in order:
            ms, kb = measure(first_frame, command)
            times[name].append(ms)
            memory[name].append(kb)
    ours = programs[0][0]
    ours_ms = statistics.median(times[ours])
    ours_kb = statistics.median(memory[ours])
    print(f"Start-up to first frame and RssAnon, {rounds} interleaved rounds after a warm-up")
    print(f"| program | first frame ms (median) | min-max | RssAnon KiB (median) | "
          f"ours / it (time) | ours / it (memory) |")
    print("|---|---|---|---|---|---|")
    for name, _ in programs:
        ms = statistics.median(times[name])
        kb = statistics.median(memory[name])
        print(f"| {name} | {ms:.1f} | {min(times[name]):.1f}-{max(times[name]):.1f} | {kb:.0f} | "
              f"{ours_ms / ms:.2f} | {ours_kb / kb:.2f} |")


if __name__ == "__main__":
    main()
