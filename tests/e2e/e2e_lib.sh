# Shared steps of the end-to-end scripts (sourced, POSIX sh).

# e2e_setup TORVALLE DEMO_FOLDER: sets torvalle and work, copies the demo folder to $work/app and
# removes $work on exit. The real display of the virtual X server is used, not the offscreen one.
e2e_setup() {
  torvalle=$1
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp -r "$2" "$work/app"
  unset SDL_VIDEODRIVER
}

# e2e_run_inner: runs $work/inner.sh in an 800 x 600 virtual X server as
# inner.sh TORVALLE WORK LIBRARY, so that it can source this file too.
e2e_run_inner() {
  chmod +x "$work/inner.sh"
  xvfb-run -a -s '-screen 0 800x600x24' "$work/inner.sh" "$torvalle" "$work" "$e2e_lib"
}

# e2e_start TORVALLE WORK (in inner.sh): sets torvalle and work, starts the program on $work/app
# and sets pid.
e2e_start() {
  set -u
  torvalle=$1
  work=$2
  "$torvalle" --appdir "$work/app" &
  pid=$!
}

# e2e_wait_window (in inner.sh): waits up to 15 s for the window of $pid and sets window; fails
# (and stops the program) when none comes.
e2e_wait_window() {
  window=""
  for i in $(seq 1 60); do
    window=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] && return 0
    sleep 0.25
  done
  echo "no window of torvalle"
  kill "$pid"
  return 1
}

# e2e_quit_with_escape PID: presses Esc and fails unless the program ends by itself with status 0.
e2e_quit_with_escape() {
  xdotool key Escape
  for i in $(seq 1 40); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.25
  done
  if kill -0 "$1" 2>/dev/null; then echo "Esc did not end torvalle"; kill -9 "$1"; exit 1; fi
  wait "$1"
  status=$?
  echo "torvalle ended with status $status"
  [ "$status" -eq 0 ] || exit 1
}

# e2e_pixels R,G,B (in inner.sh): how many pixels of the screen have about that colour.
e2e_pixels() {
  import -window root "$work/shot.png" 2>/dev/null || { echo 0; return; }
  convert "$work/shot.png" -fuzz 6% -fill white -opaque "rgb($1)" \
    -fill black +opaque white -format '%[fx:int(mean*w*h)]' info: 2>/dev/null || echo 0
}

# e2e_wait_pixels R,G,B MIN TRIES (in inner.sh): waits (0.25 s a try) until at least MIN pixels
# have that colour; sets n; fails when torvalle ended or the colour never came.
e2e_wait_pixels() {
  for i in $(seq 1 "$3"); do
    kill -0 "$pid" 2>/dev/null || { echo "torvalle ended early"; return 1; }
    n=$(e2e_pixels "$1")
    [ "${n:-0}" -ge "$2" ] && return 0
    sleep 0.25
  done
  return 1
}

# e2e_wait_exit PID: waits up to 10 s for the program to end by itself and fails unless its
# status is 0.
e2e_wait_exit() {
  for i in $(seq 1 40); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.25
  done
  if kill -0 "$1" 2>/dev/null; then echo "torvalle did not end"; kill -9 "$1"; exit 1; fi
  wait "$1"
  status=$?
  echo "torvalle ended with status $status"
  [ "$status" -eq 0 ] || exit 1
}
