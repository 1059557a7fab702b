#!/usr/bin/env bash
# fuzz_merge.sh FUZZER CORPUS FOUND: rebuilds CORPUS as the smallest set of
# inputs from CORPUS and FOUND with the same edge coverage, using the libFuzzer
# binary FUZZER. The merge goes into a new folder, and the kept corpus is
# swapped for it only once the merge has succeeded and produced inputs; on
# any failure the kept corpus stays as it was.
set -euo pipefail

fuzzer=$1
corpus=${2%/}
found=$3
staged="$corpus.new"
retired="$corpus.old"

# A swap cut short between its two renames leaves only the retired corpus.
if [[ -d "$retired" && ! -d "$corpus" ]]; then mv "$retired" "$corpus"; fi
rm -rf "$staged" "$retired"
trap 'rm -rf "$staged"' EXIT
mkdir "$staged"
# Edges only, not hit counts: the kept corpus stays a few dozen inputs.
"$fuzzer" -merge=1 "$staged" "$corpus" "$found" -use_counters=0
if [[ -z "$(ls -A "$staged")" ]]; then
    echo "fuzz: the merge produced no inputs; $corpus left as it was" >&2
    exit 1
fi
mv "$corpus" "$retired"
mv "$staged" "$corpus"
rm -rf "$retired"
