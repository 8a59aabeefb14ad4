#!/bin/sh
# Installs what the benchmarks need, builds them and prints their tables:
# start-up against other desktop calculators, the conversions against the
# standard library, the cost of a key press as the numbers grow, and the web
# page in headless Chromium beside its static floor.
# Usage: bench/run.sh [ROUNDS]   (default 40 interleaved start-up rounds)
# Start-up runs in two X sessions (bench/sessions.sh); the locale is the
# caller's (C.UTF-8 without one).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-40}
"$root/tools/install-deps.sh" bench

build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIBO_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j 8 >/dev/null

echo "## Machine"
echo "$(nproc --all) cores ($(nproc) for this run), $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), $(uname -sr)"
grep -m1 "model name" /proc/cpuinfo | sed 's/.*: /CPU: /'
echo "Load average before the run: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "## Start-up"
echo
sh "$root/bench/sessions.sh" "$build" "$rounds"
echo
echo "## Conversions"
"$build/bench/conversions_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$build/conversions.json" --benchmark_out_format=json >/dev/null
python3 - "$build/conversions.json" <<'PY'
import json, sys
runs = {b["run_name"]: b["real_time"] for b in json.load(open(sys.argv[1]))["benchmarks"]
        if b.get("aggregate_name") == "median"}
print("| ours | ns | standard | ns | ratio |")
print("|---|---|---|---|---|")
for ours, std in (("parse_number_texts", "from_chars_texts"), ("format_result_numbers", "to_chars_numbers")):
    print(f"| {ours} | {runs[ours]:.0f} | {std} | {runs[std]:.0f} | {runs[ours] / runs[std]:.2f} |")
PY
echo
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
echo "## Growth (real window, offscreen; median µs per press)"
QT_QPA_PLATFORM=offscreen "$build/bench/growth_bench" --csv "$build/growth.csv"
echo "(CSV: $build/growth.csv)"
echo
echo "## Web (headless Chromium)"
echo
sh "$root/tools/build-web.sh" >/dev/null
/usr/bin/python3 "$root/bench/web.py" "$root/build/web" "$(( rounds / 2 ))"
