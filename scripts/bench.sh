#!/usr/bin/env bash
# Runs the benchmarks of a bench build, then LAMMPS on the same piles
# (scripts/lammps_bench.sh), then the browser edition in headless chromium
# (scripts/bench_browser.mjs, on build/web and the wasm build's benchmark
# module) and Lighthouse on the page (scripts/bench_lighthouse.mjs), and
# writes the results and the summary of docs/benchmarks.md and
# the plot docs/benchmarks.png from their output.
set -euo pipefail

build=${1:-build/bench}
repetitions=${BENCH_REPETITIONS:-5}
root="$(cd "$(dirname "$0")/.." && pwd)"
json="$build/benchmarks.json"

# The plot needs Debian's python3, where python3-matplotlib is installed.
python=/usr/bin/python3

# The load averages before, between and after the two, for the report.
loads=()
note_load() { loads+=("$1: $(cut -d ' ' -f 1-3 /proc/loadavg)"); }

note_load "before Kornbel's benchmark"
"$build/bench/kornbel_bench" \
    --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.3 \
    --benchmark_format=console \
    --benchmark_out_format=json \
    --benchmark_out="$json"
note_load "before LAMMPS"
bash "$root/scripts/lammps_bench.sh" "$build"
note_load "before the browser"
# The native step and frame of the 200-disc pile again, just before the
# browser's: the two then meet the same load.
"$build/bench/kornbel_bench" \
    --benchmark_filter='^(kornbel_step|frame)/200$' \
    --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.3 \
    --benchmark_format=console \
    --benchmark_out_format=json \
    --benchmark_out="$build/beside_browser.json" >/dev/null
node "$root/scripts/bench_browser.mjs" "$root/build/web" "$root/build/wasm/web" >"$build/browser.json"
note_load "before Lighthouse"
node "$root/scripts/bench_lighthouse.mjs" "$root/build/web" >"$build/lighthouse.json"
note_load "after the browser"
# The core's sine, cosine and arc tangent against MPFR (load does not matter).
"$build/bench/kornbel_maths_accuracy" >"$build/maths.json"

"$python" "$root/scripts/bench_report.py" "$json" "$root/docs" \
    --box2d-version "$(dpkg-query -W -f='${Version}' libbox2d-dev)" \
    --cpu "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)" \
    --os "$(. /etc/os-release && echo "$PRETTY_NAME")" \
    --lammps-logs "$build/lammps" \
    --lammps-package "$(dpkg-query -W -f='${Version}' lammps)" \
    --browser "$build/browser.json" \
    --beside-browser "$build/beside_browser.json" \
    --lighthouse "$build/lighthouse.json" \
    --maths "$build/maths.json" \
    "${loads[@]/#/--load=}"
