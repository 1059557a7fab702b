#!/usr/bin/env bash
# Fuzzes the core with random scenes, checking its invariants and its match
# with the plain reference pass: builds the libFuzzer target with clang
# (ASan + UBSan), runs it for SECONDS (default 300) from the kept corpus, then
# merges what it found back into tests/fuzz/corpus, keeping only inputs that
# add coverage. `make test` replays that corpus; it does not need this script.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
out=build/fuzz
corpus=tests/fuzz/corpus
mkdir -p "$out/found" "$corpus"

clang++ -std=c++20 -O1 -g -Wall -Wextra -Wpedantic -ffp-contract=off -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -Icore -Iplay -Itests -Itests/reference \
    core/*.cpp tests/invariants.cpp play/state_hash.cpp tests/reference/*.cpp \
    tests/fuzz/fuzz_scene.cpp tests/fuzz/scene_decoder.cpp \
    -o "$out/kornbel_fuzz_scene"

# New inputs go to $out/found; the kept corpus only seeds the run.
"$out/kornbel_fuzz_scene" -max_total_time="$seconds" -print_final_stats=1 \
    -max_len=1024 -len_control=0 \
    -artifact_prefix="$out/" "$out/found" "$corpus"

# Rebuild the kept corpus as the smallest set with the same coverage; the
# kept corpus is replaced only by a merge that succeeded.
bash scripts/fuzz_merge.sh "$out/kornbel_fuzz_scene" "$corpus" "$out/found"
echo "fuzz: kept $(ls "$corpus" | wc -l) inputs in $corpus"
