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
