#!/bin/sh
# The information screen of the running front end: starts torvalle on a copy of the demo folder in
# a virtual X server, presses the demo's info key (I) and reads the screen back with OCR: the
# catalogue details of the selected game ("Made by:" and its ROM name); then the next-mode key
# (Page Down) twice reaches the history entry of the same game; any other key (Esc) closes it,
# and Esc again ends the program.
# Usage: info_e2e.sh TORVALLE DEMO_FOLDER
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
shot="$work/shot.png"
# The screen's text as OCR reads it (light text on a dark window: negated and enlarged first).
screen_text() {
  import -window root "$shot" 2>/dev/null || return 1
  convert "$shot" -colorspace Gray -negate -resize 200% "$work/ocr.png" 2>/dev/null || return 1
  tesseract "$work/ocr.png" - 2>/dev/null
}
# Waits (up to 20 s) until the screen shows every pattern given (grep -E each).
expect_text() {
  what=$1; shift
  for i in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || { echo "torvalle ended while waiting for $what"; exit 1; }
    text=$(screen_text)
    ok=1
    for p in "$@"; do echo "$text" | grep -Eq "$p" || ok=0; done
    if [ "$ok" = 1 ]; then echo "$what: shown"; return 0; fi
    sleep 0.5
  done
  echo "$what: not shown; the screen reads:"; echo "$text"
  kill "$pid"; exit 1
}
# The list first (the demo's first game is pong), then the information screen's details.
expect_text "game list" "Pong"
xdotool key i
expect_text "details" "Made by" "Rom Name: *pong"
xdotool key Next
sleep 0.5
xdotool key Next
expect_text "history" "History" "coin slot"
xdotool key Escape
sleep 1
kill -0 "$pid" 2>/dev/null || { echo "Esc on the information screen ended torvalle"; exit 1; }
e2e_quit_with_escape "$pid"
INNER
e2e_run_inner
