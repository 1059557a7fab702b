#!/usr/bin/env bash
# Takes docs/screenshot.png: opens the window on a private Xvfb display,
# clicks START, lets the simulation run for a while and captures the window.
set -euo pipefail
bash "$(dirname "$0")/install-deps.sh" screenshot
build=${1:-build/default}
out=${2:-docs/screenshot.png}
run_seconds=6

# The first display number that no X server holds yet.
display_number=99
while [[ -e /tmp/.X${display_number}-lock || -e /tmp/.X11-unix/X${display_number} ]]; do
    display_number=$((display_number + 1))
done
export DISPLAY=:${display_number}

# Ends what was started, the window before its display.
pids=()
cleanup() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
}
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 640x640x24 -nolisten tcp &
pids+=($!)
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

QT_QPA_PLATFORM=xcb "$build/viewer/kornbel" &
app_pid=$!
pids+=("$app_pid")
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)

# START sits at (308, 483), 75 x 23, in the window.
xdotool mousemove --window "$window" 345 494 click 1
sleep "$run_seconds"
kill -0 "$app_pid" 2>/dev/null || { echo "kornbel: the window ended early" >&2; exit 1; }
import -window "$window" "$out"
echo "wrote $out"
