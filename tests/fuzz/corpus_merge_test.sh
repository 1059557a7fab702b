#!/usr/bin/env bash
# corpus_merge_test.sh FUZZ_MERGE: runs scripts/fuzz_merge.sh with a stand-in
# for the libFuzzer binary. A merge that fails or yields nothing must leave
# the kept corpus as it was; a good merge must replace it, leaving no
# staging folder behind.
set -uo pipefail

merge_script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stand-in fuzzer: `-merge=1 OUT IN...` behaves as $MERGE_MODE says.
cat > "$work/fuzzer" <<'FUZZER'
#!/usr/bin/env bash
out=$2
case $MERGE_MODE in
    fails) echo partial > "$out/partial"; exit 1 ;;
    empty) exit 0 ;;
    keeps) cp "$3/a" "$out/a"; echo found > "$out/b" ;;
esac
FUZZER
chmod +x "$work/fuzzer"

failures=0
check() {  # check MODE EXPECTED_STATUS EXPECTED_FILES
    local mode=$1 expected_status=$2 expected_files=$3
    rm -rf "$work/corpus" "$work/found"
    mkdir "$work/corpus" "$work/found"
    echo kept > "$work/corpus/a"
    echo kept > "$work/corpus/c"
    MERGE_MODE=$mode bash "$merge_script" "$work/fuzzer" "$work/corpus" "$work/found" 2>/dev/null
    local status=$?
    local files
    files=$(cd "$work/corpus" && ls | tr '\n' ' ')
    local leftovers
    leftovers=$(cd "$work" && ls -d corpus.* 2>/dev/null)
    if (((status == 0) != (expected_status == 0))) || [[ "$files" != "$expected_files" ||
        -n "$leftovers" ]]; then
        echo "merge that $mode: status $status, corpus '$files', leftovers '$leftovers';" \
             "expected status $expected_status, corpus '$expected_files'"
        failures=$((failures + 1))
    fi
}

check fails 1 "a c "
check empty 1 "a c "
check keeps 0 "a b "
exit $((failures > 0))
