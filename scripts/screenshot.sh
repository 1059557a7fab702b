#!/usr/bin/env bash
# Takes docs/screenshot.png: opens the window on a private Xvfb display,
# clicks START, lets the simulation run for a while and captures the window.
set -euo pipefail
build=${1:-build/default}
out=${2:-docs/screenshot.png}
run_seconds=6

source "$(dirname "$0")/window_on_xvfb.sh"

# START sits at (308, 483), 75 x 23, in the window.
xdotool mousemove --window "$window" 345 494 click 1
sleep "$run_seconds"
kill -0 "$app_pid" 2>/dev/null || { echo "kornbel: the window ended early" >&2; exit 1; }
import -window "$window" "$out"
echo "wrote $out"
