#!/usr/bin/env bash
# Opens the Kornbel window from a build directory. The program itself refuses,
# with a plain message and status 1, when there is no display to open it on.
set -euo pipefail
exec "${1:-build/default}/viewer/kornbel"
