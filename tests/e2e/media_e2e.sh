#!/bin/sh
# Starts torvalle on a copy of the demo folder in a virtual X server with preview videos on, and
# checks on the screen that the selected game's preview video (demo/artwork/vids/pong.mpg, a
# magenta picture with sound) plays in the snapshot area after VideoDelay, that it stops when the
# selection moves to a game without a video of its own or of its parent (that game's snapshot
# stays), that it starts again when the selection comes back, and that Esc still ends the program
# cleanly.
# Usage: media_e2e.sh TORVALLE DEMO_FOLDER
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"
: "${SDL_AUDIODRIVER:=dummy}"
export SDL_AUDIODRIVER
# The demo skin keeps its snapshots still; this run lets its snapshot element show videos.
sed -i 's/^UseVideos=0/UseVideos=1/' "$work/app/themes/Torvalle/theme.ini"
grep -q '^UseVideos=1' "$work/app/themes/Torvalle/theme.ini" || { echo "skin not changed"; exit 1; }

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
shot="$work/shot.png"

# The middle of the snapshot box on the 800 x 600 screen (see artwork_e2e.sh for the layout).
snap_area=40x40+581+240
video="255 0 255"     # the preview's picture
snap_rebound="40 60 230"  # the third game's snapshot (no video; pongd would play its parent's)

colour_of() {
  convert "$shot" -crop "$1" +repage -scale '1x1!' \
    -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info: 2>/dev/null
}
near() {  # near "r g b" "r g b": every channel within 24 (the video is YUV, 4:2:0)
  set -- $1 $2
  [ $# -eq 6 ] || return 1
  for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do
    [ "$d" -ge -24 ] && [ "$d" -le 24 ] || return 1
  done
}
snap_colour() {
  import -window root "$shot" 2>/dev/null && colour_of "$snap_area"
}
# Waits (polling, up to 20 s) until the snapshot area shows the colour.
expect() {
  for i in $(seq 1 80); do
    kill -0 "$pid" 2>/dev/null || { echo "torvalle ended while waiting: $2"; exit 1; }
    s=$(snap_colour)
    if near "$s" "$1"; then echo "$2"; return 0; fi
    sleep 0.25
  done
  echo "expected $2 (colour $1); the snapshot area shows ${s:-?}"
  kill "$pid"; exit 1
}

expect "$video" "start: the preview video plays in the snapshot area"
xdotool key Down Down
expect "$snap_rebound" "Down twice: the other game's snapshot replaces the video"
# Well past VideoDelay (500 ms): no video comes back for a game without one.
for i in $(seq 1 8); do
  s=$(snap_colour)
  if near "$s" "$video"; then echo "a video shows for a game without one"; kill "$pid"; exit 1; fi
  sleep 0.25
done
echo "no video for the game without one"
xdotool key Up Up
expect "$video" "Up: the preview video plays again"

e2e_quit_with_escape "$pid"
INNER
e2e_run_inner
