#!/usr/bin/env bash
# kornbel-run --scene: the box is the default and unchanged, an experiment
# runs the same every time and reports its figures, and what an experiment
# does not take exits 2 with a message, writing nothing.
set -uo pipefail
run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/expect.sh"

plain=$("$run" --frames 200 --hash) || fail "plain run failed"
box=$("$run" --scene kornbel --frames 200 --hash) || fail "--scene kornbel failed"
[[ $box == "$plain" ]] || fail "--scene kornbel gives $box, not $plain"

list=$("$run" --scene help) || fail "--scene help failed"
for name in kornbel janssen heap drum; do
    [[ $list == *"  $name "* ]] || fail "--scene help does not list $name"
done

first=$("$run" --scene janssen --discs 40 --frames 400 --hash) || fail "janssen run failed"
second=$("$run" --scene janssen --discs 40 --frames 400 --hash) || fail "janssen rerun failed"
[[ $first == "$second" ]] || fail "janssen runs differ: $first, $second"
figures=$("$run" --scene janssen --discs 40 --frames 400 --figures) || fail "--figures failed"
[[ $figures == *"discs: 40"* && $figures == *"load share: "* ]] ||
    fail "--figures said '$figures'"
slow=$("$run" --scene drum --discs 50 --set froude=0.01 --frames 100 --hash) || fail "drum run failed"
fast=$("$run" --scene drum --discs 50 --set froude=1 --frames 100 --hash) || fail "faster drum failed"
[[ $slow != "$fast" ]] || fail "the drum's Froude number changes nothing"
"$run" --scene janssen --discs 40 --frames 100 --export csv --out "$dir/column.csv" ||
    fail "janssen export failed"
[[ $(wc -l < "$dir/column.csv") -gt 1 ]] || fail "janssen export holds no discs"

# DIR stands for the scratch folder.
while IFS='|' read -r pattern args; do
    # shellcheck disable=SC2086
    expect_refusal "$pattern" ${args//DIR/$dir}
done <<'CASES'
--scene takes kornbel, janssen, heap, drum, not 'silo'|--scene silo
--discs 5 is outside 20 to 260 for the janssen scene|--scene janssen --discs 5
--discs needs a whole number of discs, not 'many'|--scene janssen --discs many
--discs goes with an experiment|--discs 40
--figures goes with an experiment|--figures
no snapshots yet|--scene janssen --save DIR/refused.kornbel
no snapshots yet|--scene janssen --open DIR/refused.kornbel
exports csv, contacts-csv and vtp|--scene janssen --export lammps --out DIR/refused
--set kinds goes with the box, not the janssen scene|--scene janssen --set kinds=2
--set froude = 9 is outside 0.001 to 3|--scene drum --set froude=9
--set froude needs a number, not 'fast'|--scene drum --set froude=fast
unknown parameter 'froude'|--scene heap --set froude=1
CASES
for file in "$dir"/refused*; do
    [[ ! -e $file ]] || fail "a refused run wrote $file"
done

[[ $failures -eq 0 ]] && echo "kornbel-run --scene: all checks passed"
