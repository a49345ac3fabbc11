#!/bin/sh
# Starts torvalle on a copy of the demo folder in a virtual X server, moves through the list with
# xdotool (Down, Up, Page Down, Page Up, next list) and checks after every move that the snapshot
# and marquee boxes show the selected game's own pictures (each demo game has a snapshot and a
# marquee of its own solid colour), and that the list's logo changes with the list.
# Usage: artwork_e2e.sh TORVALLE DEMO_FOLDER
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"
# The boxes are looked for where the default skin puts them: the next list keeps that skin.
rm -rf "$work/app/themes/Early Classics"
# Page and list keys are unbound in a fresh installation: bind the usual ones.
cat >> "$work/app/frontend.ini" <<'KEYS'

[Keys]
UiPrev50=33
UiNext50=34
UiPreviousPath=37
UiNextPath=39
KEYS

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
shot="$work/shot.png"

# Where to look on the 800 x 600 screen. The skin lays out a 512 x 384 frame (15 units a pixel)
# that the window stretches by 800 / 512: the snapshot box (4250, 1350, 3050 x 2300 units) spans
# pixels 443..760 x 141..380, the marquee (4250, 300, 3050 x 760) 443..760 x 31..110 and the
# logo (360, 250, 3400 x 900) 38..391 x 26..120. The pictures are fitted with their aspect kept
# and centred, so the middle of each box shows them.
snap_area=40x40+581+240
marquee_area=40x16+581+63
logo_area=354x94+38+26

# The average colour of an area of the last screenshot as "r g b".
colour_of() {
  convert "$shot" -crop "$1" +repage -scale '1x1!' \
    -format '%[fx:round(255*r)] %[fx:round(255*g)] %[fx:round(255*b)]' info: 2>/dev/null
}
near() {  # near "r g b" "r g b": every channel within 12
  set -- $1 $2
  [ $# -eq 6 ] || return 1
  for d in $(($1 - $4)) $(($2 - $5)) $(($3 - $6)); do
    [ "$d" -ge -12 ] && [ "$d" -le 12 ] || return 1
  done
}
# Pictures of the demo games: snapshot and marquee colours.
snap_pong="220 30 30";       marquee_pong="255 140 140"
snap_pongd="30 200 40";      marquee_pongd="140 255 150"
snap_rebound="40 60 230";    marquee_rebound="140 160 255"
snap_breakout="240 200 20";  marquee_breakout="255 235 140"

# Waits (polling, up to 15 s or $3 quarter seconds) until both boxes show the game's pictures.
expect_game() {
  game=$1
  eval want_snap=\$snap_$game
  eval want_marquee=\$marquee_$game
  for i in $(seq 1 "${3:-60}"); do
    kill -0 "$pid" 2>/dev/null || { echo "torvalle ended while waiting for $game"; exit 1; }
    if import -window root "$shot" 2>/dev/null; then
      s=$(colour_of "$snap_area"); m=$(colour_of "$marquee_area")
      if near "$s" "$want_snap" && near "$m" "$want_marquee"; then
        echo "$2: $game shown"
        return 0
      fi
    fi
    sleep 0.25
  done
  echo "$2: expected $game (snapshot $want_snap, marquee $want_marquee)," \
       "the screen shows snapshot ${s:-?}, marquee ${m:-?}"
  kill "$pid"; exit 1
}

logo_signature() {
  convert "$shot" -crop "$logo_area" +repage -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32
}

# Waits (up to 15 s) until the logo differs from the one of signature $1.
expect_logo_change() {
  for i in $(seq 1 60); do
    import -window root "$shot" 2>/dev/null && [ "$(logo_signature)" != "$1" ] && {
      echo "$2: the logo changed"; return 0; }
    sleep 0.25
  done
  echo "$2: the list's logo did not change"; kill "$pid"; exit 1
}

expect_game pong "start" 160  # a slow machine may take a while to show the first frame
xdotool key Down;  expect_game pongd "Down"
xdotool key Down;  expect_game rebound "Down"
xdotool key Up;    expect_game pongd "Up"
xdotool key Next;  expect_game breakout "Page Down"
xdotool key Prior; expect_game pong "Page Up"

# The next list ("Early Classics") holds the same games under a logo of its own.
first_logo=$(logo_signature)
xdotool key Right; expect_logo_change "$first_logo" "next list"
expect_game pong "next list"
xdotool key Down;  expect_game pongd "Down in the next list"
xdotool key Left
for i in $(seq 1 60); do
  import -window root "$shot" 2>/dev/null && [ "$(logo_signature)" = "$first_logo" ] && break
  sleep 0.25
done
[ "$(logo_signature)" = "$first_logo" ] || { echo "previous list: logo not back"; kill "$pid"; exit 1; }
echo "previous list: the first logo is back"

e2e_quit_with_escape "$pid"
INNER
e2e_run_inner
