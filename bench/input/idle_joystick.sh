#!/bin/sh
# CPU use of the front end standing still on the demo skin at FPS 60, with and without a (virtual)
# joystick attached and opened, under Xvfb.
# Usage: bench/input/idle_joystick.sh [BUILD_DIR] [SECONDS]
set -u
build=${1:-build}
secs=${2:-20}
bench=$(cd "$build/bench/input" && pwd)/bench_input
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for mode in none joystick; do
  rm -rf "$work/app"
  cp -r "$repo/demo" "$work/app"
  sed -i "s/^FPS=.*/FPS=60/" "$work/app/frontend.ini"
  if [ "$mode" = joystick ]; then printf '\n[Joystick]\nJoystickId=1\n' >> "$work/app/frontend.ini"; fi
  SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' "$bench" idle "$work/app" "$secs" \
    $([ "$mode" = joystick ] && echo joystick) | grep 'idle CPU'
done
