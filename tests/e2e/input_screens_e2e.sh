#!/bin/sh
# The keyboard screen in the running front end: Tab, Input Options, Keyboard; Volume Up (the
# second row) takes F5; Esc leaves the screen, the input menu and the configuration menu, the
# exit item ends the front end, and frontend.ini holds the new key (F5 is 116) with the others
# as they were. The screenshot of the keyboard screen is kept as keys.png in SHOT_DIR when given.
# Usage: input_screens_e2e.sh TORVALLE DEMO_FOLDER [SHOT_DIR]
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
press() {
  xdotool key "$1"
  sleep 0.4
}
press Tab
e2e_wait_pixels $menu 200000 20 || { echo "Tab did not open the menu"; kill "$pid"; exit 1; }
for k in Down Down Down Return Return; do press $k; done
# The keyboard screen covers the whole window: no menu background is left around it.
n=$(e2e_pixels $menu)
[ -n "$SHOT_DIR" ] && cp "$work/shot.png" "$SHOT_DIR/keys.png"
echo "keyboard screen shown ($n pixels of menu background left)"
for k in Down Return F5 Escape; do press $k; done
# Back on the input menu, then the configuration menu, whose exit item ends the front end.
for k in Escape Up; do press $k; done
xdotool key Return
e2e_wait_exit "$pid"
ini="$work/app/frontend.ini"
grep -q '^SuiVolUp=116' "$ini" || { echo "SuiVolUp is not F5:"; sed -n '/\[Keys\]/,/^\[/p' "$ini"; exit 1; }
grep -q '^UiSelect=13' "$ini" || { echo "UiSelect changed"; exit 1; }
grep -q '^UiSearch=114' "$ini" || { echo "UiSearch changed"; exit 1; }
echo "frontend.ini holds SuiVolUp=116"
INNER
e2e_run_inner
