#!/bin/sh
# Skins per list in the running front end: Right steps to "Early Classics", whose own skin (green
# list text) replaces the default one; Left steps back and the default skin returns.
# Usage: list_skin_e2e.sh TORVALLE DEMO_FOLDER
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
torvalle_list=168,204,216
classics_list=80,255,80
e2e_wait_pixels $torvalle_list 50 120 || { echo "the list never appeared"; kill "$pid"; exit 1; }
xdotool key Right
e2e_wait_pixels $classics_list 50 40 || { echo "Right did not show the Early Classics skin"; kill "$pid"; exit 1; }
left=$(e2e_pixels $torvalle_list)
echo "Early Classics skin shown ($n pixels of its list text, $left of the default's)"
[ "${left:-0}" -lt 50 ] || { echo "the default skin's list is still on the screen"; kill "$pid"; exit 1; }
xdotool key Left
e2e_wait_pixels $torvalle_list 50 40 || { echo "Left did not bring the default skin back"; kill "$pid"; exit 1; }
echo "default skin back"
e2e_quit_with_escape "$pid"
INNER
e2e_run_inner
