# Sourced by the picture scripts: opens the window of "$build" on a private
# Xvfb display. Sets DISPLAY, app_pid and window, and ends the window and then
# its display when the sourcing script exits. A script that needs more
# clean-up defines on_exit before sourcing this file.
bash "$(dirname "${BASH_SOURCE[0]}")/install-deps.sh" screenshot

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
    if declare -F on_exit >/dev/null; then on_exit; fi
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
