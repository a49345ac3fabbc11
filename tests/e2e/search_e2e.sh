#!/bin/sh
# The search dialog in the running front end: S opens it, Up rolls its first character to "K",
# Select jumps to "Breakout [TTL]" (the fourth game of the first list), Esc closes the dialog and
# a second Esc ends the front end, which saves that game as the last position (tempLi=3).
# Usage: search_e2e.sh TORVALLE DEMO_FOLDER
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
list=168,204,216
menu=11,16,46
e2e_wait_pixels $list 50 120 || { echo "the list never appeared"; kill "$pid"; exit 1; }
xdotool key F3
e2e_wait_pixels $menu 150000 20 || { echo "F3 did not open the search dialog"; kill "$pid"; exit 1; }
echo "search dialog shown"
# "_" -> "K" is 21 steps up the alphabet (blank, 0-9, A-K).
for i in $(seq 1 21); do xdotool key Up; done
sleep 0.3
xdotool key Return
sleep 0.5
xdotool key Escape
sleep 0.5
e2e_quit_with_escape "$pid"
grep -q '^tempLi=3' "$work/app/frontend.ini" || { echo "the search did not select Breakout:"; grep tempLi "$work/app/frontend.ini"; exit 1; }
echo "the search selected Breakout"
INNER
e2e_run_inner
