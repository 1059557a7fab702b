#!/usr/bin/env bash
# Fuzzes the snapshot reader: builds its libFuzzer target of the fuzz preset
# (clang, ASan + UBSan, checks on), runs it for SECONDS (default 300) from
# the kept corpus, then merges what it found back into
# tests/fuzz/snapshot_corpus, keeping only inputs that add coverage.
# `make test` replays that corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
out=build/fuzz
fuzzer=$out/tests/fuzz/kornbel_fuzz_snapshot
found=$out/snapshot_found
corpus=tests/fuzz/snapshot_corpus

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target kornbel_fuzz_snapshot -j "${JOBS:-$(nproc)}"
mkdir -p "$found" "$corpus"

# Real snapshots are 4 to 60 KB; the dictionary holds the format's words.
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -max_len=65536 -dict=tests/fuzz/snapshot.dict \
    -artifact_prefix="$out/snapshot-" "$found" "$corpus"

bash scripts/fuzz_merge.sh "$fuzzer" "$corpus" "$found"
echo "fuzz: kept $(ls "$corpus" | wc -l) inputs in $corpus"
