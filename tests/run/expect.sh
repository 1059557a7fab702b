# Shared by the kornbel-run scripts: `run` is the program under test.
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# expect_refusal MESSAGE_PATTERN ARGS...: exits with 2 and says why.
expect_refusal() {
    local pattern=$1
    shift
    local out status
    out=$("$run" "$@" 2>&1)
    status=$?
    [[ $status -eq 2 ]] || fail "kornbel-run $* exited $status, not 2"
    [[ $out =~ $pattern ]] || fail "kornbel-run $* said '$out', not /$pattern/"
}
