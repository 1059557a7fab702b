#!/usr/bin/env bash
# kornbel-run --set: the specified values change nothing, changed ones carry
# through a saved file, and bad names and values exit 2 with a message,
# writing nothing.
set -uo pipefail
run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/expect.sh"

plain=$("$run" --frames 300 --hash) || fail "plain run failed"
specified=$("$run" --set gravity=9.80665 --set stiffness=100000 --set glue=on --set kinds=6 \
    --frames 300 --hash) || fail "run with the specified values failed"
[[ $specified == "$plain" ]] || fail "the specified values give $specified, not $plain"
"$run" --set friction=10 --save "$dir/specified.kornbel" || fail "save with specified values failed"
grep -q '"version": 1,' "$dir/specified.kornbel" || fail "specified values are not saved as version 1"

tuned=$("$run" --set gravity=5 --set kinds=3 --set drop_radius=2.5 --frames 300 --hash) || fail "tuned run failed"
[[ $tuned != "$plain" ]] || fail "gravity 5, three kinds and smaller drops change nothing"
# The parameters travel in the file and the run goes on as the uninterrupted one.
"$run" --set gravity=5 --set kinds=3 --set drop_radius=2.5 --frames 130 --save "$dir/tuned.kornbel" ||
    fail "tuned save failed"
grep -q '"version": 3,' "$dir/tuned.kornbel" || fail "changed parameters are not saved as version 3"
grep -q '"gravity": 5,' "$dir/tuned.kornbel" || fail "the saved file lacks gravity 5"
resumed=$("$run" --open "$dir/tuned.kornbel" --frames 170 --hash) || fail "tuned open failed"
[[ $resumed == "$tuned" ]] || fail "tuned, saved and resumed: $resumed, uninterrupted: $tuned"
# --set acts after --open: the file's other parameters stay.
"$run" --open "$dir/tuned.kornbel" --set glue=off --save "$dir/retuned.kornbel" ||
    fail "--set after --open failed"
grep -q '"kinds": 3, "drop_radius": 2.5, "glue": false' "$dir/retuned.kornbel" ||
    fail "--set after --open lost the file's parameters or ignored the new one"

help=$("$run" --set help) || fail "--set help failed"
for name in gravity friction wall_friction stiffness wall_stiffness damping wall_damping \
    tangential_stiffness wall_tangential_stiffness drop_interval kinds glue bursts; do
    [[ $help == *"  $name "* ]] || fail "--set help does not list $name"
done

# name=value, the message, and no file written.
while IFS='|' read -r set pattern; do
    expect_refusal "$pattern" --set "$set" --save "$dir/refused.kornbel"
    [[ ! -e $dir/refused.kornbel ]] || fail "--set $set wrote a file"
done <<'CASES'
wind=3|unknown parameter 'wind'
gravity=strong|gravity needs a number, not 'strong'
gravity=|gravity needs a number, not ''
gravity=nan|gravity needs a number, not 'nan'
gravity=inf|gravity needs a number, not 'inf'
damping=1e999|damping must be a finite number
stiffness=-100000|stiffness = -100000 is outside 80000 to 500000
gravity=50|gravity = 50 is outside 4 to 12
drop_interval=0|drop_interval = 0 is outside 40 to 400
kinds=2.5|kinds must be a whole number, not 2.5
kinds=7|kinds = 7 is outside 1 to 6
glue=maybe|glue needs a number, not 'maybe'
bursts=2|bursts is on or off \(1 or 0\), not 2
gravity|--set needs NAME=VALUE, not 'gravity'
CASES
# One bad --set among good ones refuses them all.
expect_refusal "kinds = 0 is outside 1 to 6" --set gravity=5 --set kinds=0 --save "$dir/refused.kornbel"
[[ ! -e $dir/refused.kornbel ]] || fail "a refused --set among good ones wrote a file"

[[ $failures -eq 0 ]] && echo "kornbel-run --set: all checks passed"
exit $((failures > 0))
