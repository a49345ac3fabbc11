#!/bin/sh
# Starts torvalle on a copy of the demo folder in a virtual X server and checks on the screen that
# the demo's "Torvalle 3D" skin's cabinet (element 8 of its drawing order) turns below the middle of the window
# with the selected game's marquee on it, and that it takes the next game's marquee after Down.
# Usage: cabinet_e2e.sh TORVALLE DEMO_FOLDER
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"
# The demo's skin with the cabinet, as `make run` starts it.
sed -i -e 's/^Current Skin=.*/Current Skin=\\Torvalle 3D\\/' \
  -e 's/^Default Skin=.*/Default Skin=\\Torvalle 3D\\/' "$work/app/frontend.ini"
grep -q '^Current Skin=\\Torvalle 3D\\' "$work/app/frontend.ini" || { echo "skin not set"; exit 1; }

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
shot="$work/shot.png"
# The cabinet stands centred, below the middle of the 800 x 600 screen; the list and the snapshot
# box stay left and right of this area.
model_area=240x230+280+315
marquee_pong='rgb(255,140,140)'
marquee_pongd='rgb(140,255,150)'

# Pixels of colour $1 in the model area of the last screenshot.
pixels_of() {
  convert "$shot" -crop "$model_area" +repage -fuzz 5% -fill white -opaque "$1" \
    -fill black +opaque white -format '%[fx:int(mean*w*h)]' info: 2>/dev/null || echo 0
}
signature() {
  convert "$shot" -crop "$model_area" +repage -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32
}

# Waits (up to $3 quarter seconds) until the model area shows marquee colour $1 and has changed
# between two looks (the model turns).
expect_marquee() {
  seen=0; turned=0; last=""
  for i in $(seq 1 "${3:-60}"); do
    kill -0 "$pid" 2>/dev/null || { echo "torvalle ended while waiting for the cabinet"; exit 1; }
    if import -window root "$shot" 2>/dev/null; then
      n=$(pixels_of "$1")
      [ "${n:-0}" -gt 40 ] && seen=1
      s=$(signature)
      [ -n "$last" ] && [ "$s" != "$last" ] && turned=1
      last=$s
      if [ "$seen" = 1 ] && [ "$turned" = 1 ]; then echo "$2: cabinet turning with its marquee"; return 0; fi
    fi
    sleep 0.25
  done
  echo "$2: no turning cabinet with marquee $1 (seen $seen, turned $turned)"; kill "$pid"; exit 1
}

expect_marquee "$marquee_pong" "start" 160
xdotool key Down
expect_marquee "$marquee_pongd" "Down"
e2e_quit_with_escape "$pid"
INNER
e2e_run_inner
