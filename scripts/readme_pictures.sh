#!/usr/bin/env bash
# Makes the README's moving picture and still: opens the window on a private
# Xvfb display and works it through its keys.
#   docs/animation.gif: four seconds of real time (one frame per 50 ms) with
#     the force-chain and blast overlays, around the first burst of a run;
#   docs/overlays.png: the window running at real-time pace with the
#     force-chain and info overlays.
# The frames are made one at a time with N, so the animation is the same on
# any machine and plays at exactly real time.
set -euo pipefail
build=${1:-build/default}
out_dir=${2:-docs}
# A run without mouse input first bursts a cluster in frame 2251.
first_frame=2211
frames=80
frame_delay_cs=5  # 50 ms: each frame advances the world by 0.05 s
# The picture area lies at (25, 21) in the window; the box spans its x from
# 125 to 325 at the home zoom.
box_crop=210x450+145+21

work=$(mktemp -d)
on_exit() { rm -rf "$work"; }
source "$(dirname "$0")/window_on_xvfb.sh"

# Waits until the window has handled every key sent so far: its CPU time
# stops moving.
wait_idle() {
    local before after
    after=$(awk '{print $14 + $15}' "/proc/$app_pid/stat")
    while :; do
        sleep 0.2
        before=$after
        after=$(awk '{print $14 + $15}' "/proc/$app_pid/stat")
        [[ $before == "$after" ]] && break
    done
}
key() { xdotool key --window "$window" "$@"; }

key --repeat $((first_frame - 1)) --delay 0 n
wait_idle
key f b
for ((i = 0; i < frames; i++)); do
    key n
    sleep 0.05
    import -window "$window" -crop "$box_crop" +repage "$work/$(printf %03d "$i").png"
done
convert -delay "$frame_delay_cs" -loop 0 "$work"/*.png -layers Optimize "$out_dir/animation.gif"
kill -0 "$app_pid" 2>/dev/null || { echo "kornbel: the window ended early" >&2; exit 1; }
echo "wrote $out_dir/animation.gif ($(stat -c %s "$out_dir/animation.gif") bytes)"

# Real-time pace, the blasts off and the info panel on; the panel's rates
# need a second of running.
key b 1 space
sleep 2
key i
sleep 1.5
import -window "$window" "$out_dir/overlays.png"
echo "wrote $out_dir/overlays.png"
