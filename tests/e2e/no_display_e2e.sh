#!/bin/sh
# Started where the X display cannot be reached, the front end says so (naming the display and
# the xvfb-run way) and ends with status 1 instead of running on without a picture.
# Usage: no_display_e2e.sh TORVALLE DEMO_FOLDER
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"
status=0
DISPLAY=:97 WAYLAND_DISPLAY= timeout 30 "$torvalle" --appdir "$work/app" 2> "$work/err.txt" || status=$?
cat "$work/err.txt"
[ "$status" -eq 1 ] || { echo "status $status, not 1"; exit 1; }
grep -q '":97"' "$work/err.txt" || { echo "the display is not named"; exit 1; }
grep -q 'xvfb-run' "$work/err.txt" || { echo "no xvfb-run hint"; exit 1; }
