#!/usr/bin/env python3
"""Start-up to first frame and private memory, side by side in several X
sessions: every program once per session and round, all launches of a round
in a new order, after a warm-up round. The first program is ours; ratios are
ours over each program in the same session, and each session over the first.
Usage: startup.py FIRST_FRAME ROUNDS
           --session NAME VAR=VALUE... [--session ...]
           [--goal SESSION:time|memory:PROGRAM:LIMIT ...]
           -- NAME=COMMAND...
A goal PROGRAM of @SESSION compares ours with ours in that session. "Paired"
ratios are medians of each round's own ratio; a time goal holds when both
the ratio of the medians and the paired ratio are within it."""
import os
import random
import shlex
import statistics
import subprocess
import sys


def measure(first_frame, env, command):
    out = subprocess.run([first_frame] + shlex.split(command), capture_output=True, text=True,
                         timeout=60, env=env)
    if out.returncode != 0:
        raise RuntimeError(f"{command}: {out.stderr.strip()}")
    ms, kb, cpu = out.stdout.split()
    return float(ms), int(kb), float(cpu)


def parse(args):
    sessions, goals, programs = [], [], []
    k = 0
    while k < len(args) and args[k] != "--":
        if args[k] == "--session":
            sessions.append((args[k + 1], {}))
            k += 2
            while k < len(args) and not args[k].startswith("--"):
                var, value = args[k].split("=", 1)
                sessions[-1][1][var] = value
                k += 1
        elif args[k] == "--goal":
            session, kind, program, limit = args[k + 1].split(":")
            goals.append((session, kind, program, float(limit)))
            k += 2
        else:
            raise SystemExit(f"startup.py: unexpected {args[k]}")
    programs = [arg.split("=", 1) for arg in args[k + 1:]]
    return sessions, goals, programs


def session_env(settings):
    env = {var: value for var, value in os.environ.items()
           if var not in ("XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "DESKTOP_SESSION",
                          "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "WAYLAND_DISPLAY")}
    env.update(settings)
    return env


def main():
    first_frame, rounds = sys.argv[1], int(sys.argv[2])
    sessions, goals, programs = parse(sys.argv[3:])
    envs = {name: session_env(settings) for name, settings in sessions}
    times = {(s, p): [] for s, _ in sessions for p, _ in programs}
    memory = {(s, p): [] for s, _ in sessions for p, _ in programs}
    cpu_times = {(s, p): [] for s, _ in sessions for p, _ in programs}
    launches = [(s, p, command) for s, _ in sessions for p, command in programs]
    rng = random.Random(20261220)
    for session, _, command in launches:
        measure(first_frame, envs[session], command)  # warm-up: caches, fonts, page cache
    for _ in range(rounds):
        order = launches[:]
        rng.shuffle(order)
        for session, program, command in order:
            ms, kb, cpu = measure(first_frame, envs[session], command)
            times[session, program].append(ms)
            memory[session, program].append(kb)
            cpu_times[session, program].append(cpu)

    ours = programs[0][0]
    ms = {key: statistics.median(values) for key, values in times.items()}
    kb = {key: statistics.median(values) for key, values in memory.items()}
    first_session = sessions[0][0]

    def paired(a, b):
        """Median of the rounds' own ratios: load that drifts between rounds cancels."""
        return statistics.median(x / y for x, y in zip(times[a], times[b]))

    print(f"Start-up to first frame and RssAnon, {rounds} interleaved rounds after a warm-up,"
          f" {len(launches)} launches a round")
    for session, _ in sessions:
        print()
        print(f"### {session}")
        print()
        print("| program | first frame ms (median) | min-max | CPU ms (median) | "
              "RssAnon KiB (median) | ours / it (time) | paired | ours / it (memory) | "
              f"it / it in {first_session} (time) | paired |")
        print("|---|---|---|---|---|---|---|---|---|---|")
        for program, _ in programs:
            key = (session, program)
            print(f"| {program} | {ms[key]:.1f} | {min(times[key]):.1f}-{max(times[key]):.1f} | "
                  f"{statistics.median(cpu_times[key]):.1f} | "
                  f"{kb[key]:.0f} | {ms[session, ours] / ms[key]:.2f} | "
                  f"{paired((session, ours), key):.2f} | {kb[session, ours] / kb[key]:.2f} | "
                  f"{ms[key] / ms[first_session, program]:.2f} | "
                  f"{paired(key, (first_session, program)):.2f} |")
    if not goals:
        return
    print()
    print("| goal | ratio of medians | paired | met |")
    print("|---|---|---|---|")
    for session, kind, program, limit in goals:
        if program.startswith("@"):
            other = (program[1:], ours)
            text = f"{session}: {ours} {kind} <= {limit} x {ours} in {program[1:]}"
        else:
            other = (session, program)
            text = f"{session}: {ours} {kind} <= {limit} x {program}"
        if kind == "time":
            ratio, pair = ms[session, ours] / ms[other], paired((session, ours), other)
            met = max(ratio, pair) <= limit
            print(f"| {text} | {ratio:.2f} | {pair:.2f} | {'yes' if met else 'no'} |")
        else:
            ratio = kb[session, ours] / kb[other]
            print(f"| {text} | {ratio:.2f} | | {'yes' if ratio <= limit else 'no'} |")

if __name__ == "__main__":
    main()
