#!/usr/bin/env bash
# kornbel-run from the outside: a run saved and opened in a new process goes
# on exactly as the uninterrupted run; help; bad options and files exit 2
# with a message.
set -uo pipefail
run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/expect.sh"

whole=$("$run" --frames 300 --hash) || fail "uninterrupted run failed"
[[ $whole =~ ^[0-9a-f]{16}$ ]] || fail "hash '$whole' is not 16 hex digits"
"$run" --frames 130 --save "$dir/moment.kornbel" || fail "save failed"
resumed=$("$run" --open "$dir/moment.kornbel" --frames=170 --hash) || fail "open failed"
[[ $resumed == "$whole" ]] || fail "saved and resumed: $resumed, uninterrupted: $whole"
# Opening and saving again writes the same file.
"$run" --open "$dir/moment.kornbel" --save "$dir/again.kornbel" || fail "resave failed"
cmp -s "$dir/moment.kornbel" "$dir/again.kornbel" || fail "a file opened and saved again differs"
[[ $("$run" --hash) != "$whole" ]] || fail "the starting scene has the hash of frame 300"

"$run" --help | grep -q -- "--open FILE" || fail "--help does not list --open"

expect_refusal "unknown option '--bogus'" --bogus
expect_refusal "unknown option 'moment.kornbel'" moment.kornbel
expect_refusal "--frames needs a whole number" --frames ten
expect_refusal "--frames needs a whole number" --frames -5
expect_refusal "--open needs a value" --open
expect_refusal "--hash takes no value" --hash=yes
expect_refusal "cannot open $dir/missing.kornbel: No such file or directory" \
    --open "$dir/missing.kornbel"
printf '{"format": "kornbel-snapshot", "version": 1,' >"$dir/cut.kornbel"
expect_refusal "cut.kornbel: not valid JSON: the text ends early \(truncated\?\)" \
    --open "$dir/cut.kornbel"
expect_refusal "cannot save to $dir/no/such/folder.kornbel: No such file or directory" \
    --save "$dir/no/such/folder.kornbel"

[[ $failures -eq 0 ]] && echo "kornbel-run: all checks passed"
exit $((failures > 0))
