#!/usr/bin/env bash
# Fuzzes the core with random scenes, checking its invariants and its match
# with the plain reference pass: builds the libFuzzer target of the fuzz
# preset (clang, ASan + UBSan, checks on), runs it for SECONDS (default 300)
# from the kept corpus, then merges what it found back into tests/fuzz/corpus,
# keeping only inputs that add coverage. `make test` replays that corpus; it
# does not need this script.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
out=build/fuzz
fuzzer=$out/tests/fuzz/kornbel_fuzz_scene
corpus=tests/fuzz/corpus

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target kornbel_fuzz_scene -j "${JOBS:-$(nproc)}"
mkdir -p "$out/found" "$corpus"

# New inputs go to $out/found; the kept corpus only seeds the run.
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -max_len=1024 -len_control=0 \
    -artifact_prefix="$out/" "$out/found" "$corpus"

# Rebuild the kept corpus as the smallest set with the same coverage; the
# kept corpus is replaced only by a merge that succeeded.
bash scripts/fuzz_merge.sh "$fuzzer" "$corpus" "$out/found"
echo "fuzz: kept $(ls "$corpus" | wc -l) inputs in $corpus"
