#!/usr/bin/env bash
# Fuzzes the snapshot reader: builds its libFuzzer target with clang (ASan +
# UBSan), runs it for SECONDS (default 300) from the kept corpus, then merges
# what it found back into tests/fuzz/snapshot_corpus, keeping only inputs
# that add coverage. `make test` replays that corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
out=build/fuzz_snapshot
corpus=tests/fuzz/snapshot_corpus
mkdir -p "$out/found" "$corpus"

clang++ -std=c++20 -O1 -g -Wall -Wextra -Wpedantic -ffp-contract=off -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -Icore -Iplay -Itests \
    core/*.cpp play/*.cpp tests/invariants.cpp tests/snapshot_property.cpp tests/fuzz/fuzz_snapshot.cpp \
    -o "$out/kornbel_fuzz_snapshot"

# Real snapshots are 4 to 60 KB; the dictionary holds the format's words.
"$out/kornbel_fuzz_snapshot" -max_total_time="$seconds" -print_final_stats=1 \
    -max_len=65536 -dict=tests/fuzz/snapshot.dict \
    -artifact_prefix="$out/" "$out/found" "$corpus"

bash scripts/fuzz_merge.sh "$out/kornbel_fuzz_snapshot" "$corpus" "$out/found"
echo "fuzz: kept $(ls "$corpus" | wc -l) inputs in $corpus"
