#!/usr/bin/env bash
# Opens the Kornbel window from a build directory. Without a display there is
# nothing to open a window on: say so plainly and fail.
set -euo pipefail
build=${1:-build/default}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "kornbel: no display found (DISPLAY and WAYLAND_DISPLAY are unset); cannot open the window." >&2
    echo "kornbel: run it from a desktop session, or under Xvfb: scripts/screenshot.sh" >&2
    exit 1
fi
exec "$build/viewer/kornbel"
