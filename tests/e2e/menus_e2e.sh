#!/bin/sh
# The configuration menu in the running front end: Tab opens it over the list (its background
# fills most of the screen), Up wraps to "Exit Front End", Select ends the front end with status 0
# and frontend.ini saved. The screenshot with the menu is kept as menu.png in SHOT_DIR when given.
# Usage: menus_e2e.sh TORVALLE DEMO_FOLDER [SHOT_DIR]
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"
export SHOT_DIR="${3:-}"

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
# The demo skin's list text (Windows colour 14208168) and its scheme background (3018763).
list=168,204,216
menu=11,16,46
e2e_wait_pixels $list 50 120 || { echo "the list never appeared"; kill "$pid"; exit 1; }
before=$(e2e_pixels $menu)
xdotool key Tab
# 80 % of 800 x 600 is 307,200 pixels; the item texts cover part of it.
e2e_wait_pixels $menu 200000 20 || { echo "Tab did not open the menu ($n pixels, $before before)"; kill "$pid"; exit 1; }
echo "menu shown ($n pixels of menu background, $before before)"
[ -n "$SHOT_DIR" ] && cp "$work/shot.png" "$SHOT_DIR/menu.png"
xdotool key Up
sleep 0.3
xdotool key Return
e2e_wait_exit "$pid"
grep -q '^tempLi=' "$work/app/frontend.ini" || { echo "frontend.ini not saved"; exit 1; }
echo "frontend.ini saved"
INNER
e2e_run_inner
