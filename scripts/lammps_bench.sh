#!/usr/bin/env bash
# lammps_bench.sh [build-dir]: times LAMMPS's gran/hooke/history on the settled
# piles of the step benchmark, on this machine. kornbel_lammps_piles (built by
# the bench preset) writes each pile and Kornbel's constants into
# BUILD/lammps/; bench/lammps/pile.in runs each pile on one thread and logs
# LAMMPS's own loop time to BUILD/lammps/pile_N.log, where scripts/bench_report.py
# reads it. scripts/bench.sh runs this after the Kornbel benchmark; its
# package is the [lammps] section of scripts/packages.txt.
set -euo pipefail

build=${1:-build/bench}
root="$(cd "$(dirname "$0")/.." && pwd)"
# Steps to let LAMMPS settle each pile its own way, then the timed runs: as
# many as the Kornbel benchmark's repetitions, each of this many steps.
warmup=${LAMMPS_WARMUP_STEPS:-4000}
steps=${LAMMPS_STEPS:-20000}
runs=${BENCH_REPETITIONS:-5}
dir="$build/lammps"

rm -rf "$dir"
"$build/bench/kornbel_lammps_piles" "$dir"
for data in "$dir"/pile_*.data; do
    pile=${data%.data}
    echo "LAMMPS: $(basename "$pile"), $warmup + $runs x $steps steps"
    # One process and one thread, as Kornbel's step runs.
    OMP_NUM_THREADS=1 lmp -in "$root/bench/lammps/pile.in" \
        -var pile "$pile" -var warmup "$warmup" -var steps "$steps" -var runs "$runs" \
        -log "$pile.log" -screen none || { tail -n 5 "$pile.log" >&2; exit 1; }
done
