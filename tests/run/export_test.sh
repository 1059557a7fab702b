#!/usr/bin/env bash
# kornbel-run --export from the outside: the tools each format is for read
# what it writes. VTK's reader sees the discs and contacts the tables list,
# and LAMMPS runs the exported scene, alone and tiled, for 2000 steps with
# every atom kept. Bad export options exit 2 with a message.
set -uo pipefail
run=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/expect.sh"

# A pile with bonds, a burst's blasts and a disc in flight.
"$run" --frames 1500 --save "$dir/pile.kornbel" || fail "run failed"
for format in csv contacts-csv series-csv vtp; do
    "$run" --open "$dir/pile.kornbel" --export "$format" --out "$dir/$format.out" ||
        fail "--export $format failed"
done
discs=$(($(wc -l <"$dir/csv.out") - 1))
contacts=$(($(wc -l <"$dir/contacts-csv.out") - 1))
[[ $discs -gt 20 && $contacts -gt 20 ]] || fail "$discs discs and $contacts contacts"
# Only the frames run are in the series: none here, as the file was opened.
[[ $(wc -l <"$dir/series-csv.out") -eq 1 ]] || fail "a series of frames not run"
"$run" --frames 40 --export series-csv --out "$dir/series.csv"
[[ $(wc -l <"$dir/series.csv") -eq 41 ]] || fail "40 frames give $(wc -l <"$dir/series.csv") lines"

read_back=$(/usr/bin/python3 - "$dir/vtp.out" <<'PY'
import sys
from vtkmodules.vtkIOXML import vtkXMLPolyDataReader
reader = vtkXMLPolyDataReader()
reader.SetFileName(sys.argv[1])
reader.Update()
data = reader.GetOutput()
names = sorted(data.GetPointData().GetArrayName(k) for k in range(data.GetPointData().GetNumberOfArrays()))
forces = data.GetCellData().GetArray("normal_force")
print(reader.GetErrorCode(), data.GetNumberOfVerts(), data.GetNumberOfLines(), ",".join(names),
      forces.GetNumberOfTuples() if forces else -1)
PY
) || fail "VTK could not read the .vtp file"
expected="0 $discs $contacts cluster,index,kind,radius,spin,velocity $((discs + contacts))"
[[ $read_back == "$expected" ]] || fail "VTK read '$read_back', not '$expected'"

# lammps_runs DIR STEM ATOMS: lmp runs DIR/STEM.in in DIR for 2000 steps with
# ATOMS atoms at the end.
lammps_runs() {
    local log
    log=$(cd "$1" && lmp -in "$2.in" -log none 2>&1) || {
        fail "lmp -in $2.in failed: $(tail -n 3 <<<"$log")"
        return
    }
    grep -Eq "^ +2000 +$3 " <<<"$log" || fail "lmp did not end 2000 steps with $3 atoms: $(tail -n 3 <<<"$log")"
}
mkdir -p "$dir/lammps"
"$run" --open "$dir/pile.kornbel" --export lammps --out "$dir/lammps/pile" || fail "--export lammps failed"
lammps_runs "$dir/lammps" pile "$discs"
"$run" --open "$dir/pile.kornbel" --export=lammps --out "$dir/lammps/tiled" --replicate 3,2 ||
    fail "--replicate failed"
lammps_runs "$dir/lammps" tiled $((6 * discs))
grep -q "glue bonds" "$dir/lammps/pile.in" || fail "the script does not say bonds are left out"

expect_refusal "--export takes csv, contacts-csv" --export xml --out "$dir/x"
expect_refusal "--export and --out go together" --export csv
expect_refusal "--export and --out go together" --out "$dir/x"
expect_refusal "--replicate goes with --export lammps" --export csv --out "$dir/x" --replicate 2,2
for tiles in 0,1 1 2,x 5001,1 71,71 -1,2 2,2,2 99999,1; do
    expect_refusal "--replicate needs NX,NY" --export lammps --out "$dir/x" --replicate "$tiles"
done
expect_refusal "letters, digits and ._-\+ only" --export lammps --out "$dir/my pile"
expect_refusal "cannot save to $dir/none/x.csv" --export csv --out "$dir/none/x.csv"
[[ ! -e $dir/x && ! -e $dir/x.data ]] || fail "a refused export wrote a file"

[[ $failures -eq 0 ]] && echo "kornbel-run --export: all checks passed"
exit $((failures > 0))
