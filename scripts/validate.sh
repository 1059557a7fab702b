#!/usr/bin/env bash
# Runs the validation program of a build and writes docs/validation.md and the
# docs/validation_*.png plots from its JSON output. Fails when a case is
# outside its tolerance, after writing the report that shows which.
set -euo pipefail

build=${1:-build/default}
root="$(cd "$(dirname "$0")/.." && pwd)"
json="$build/validation.json"

# The plots need Debian's python3, where python3-matplotlib is installed.
python=/usr/bin/python3

rm -f "$json"
status=0
"$build/validation/kornbel_validate" --json "$json" || status=$?
[[ -s "$json" ]] || exit "$status"
"$python" "$root/scripts/validation_report.py" "$json" "$root/docs"
exit "$status"
