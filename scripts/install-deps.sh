#!/usr/bin/env bash
# install-deps.sh SECTION...: installs whatever Debian packages of the named
# sections of scripts/packages.txt are missing. Does nothing (and needs no
# root) when all of them are there. Not being root, it uses `sudo -n`, so it
# fails at once instead of waiting for a password.
set -euo pipefail

if [[ $# -eq 0 ]]; then
    echo "usage: $0 SECTION... (sections of scripts/packages.txt)" >&2
    exit 2
fi
list="$(dirname "$0")/packages.txt"

# The packages of the wanted sections.
wanted=()
for section in "$@"; do
    if ! grep -qx "\[$section\]" "$list"; then
        echo "install-deps: no section [$section] in $list" >&2
        exit 2
    fi
    mapfile -t -O "${#wanted[@]}" wanted < <(
        awk -v want="[$section]" '
            /^\[/ { in_section = ($0 == want); next }
            in_section && NF && $1 !~ /^#/ { print $1 }' "$list")
done

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: not root and no sudo; install as root: ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo -n)
fi
"${sudo[@]}" apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
