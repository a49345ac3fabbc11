#!/bin/sh
# CPU use of the front end standing still on the demo skin, at FPS 15 and 60, under Xvfb.
# Usage: bench/startup/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -u
build=${1:-build}
secs=${2:-20}
torvalle=$(cd "$build/bin" && pwd)/torvalle
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/measure.sh" <<'INNER'
#!/bin/sh
torvalle=$1; app=$2; secs=$3
"$torvalle" --appdir "$app" &
pid=$!
sleep 4  # start-up done, the screen is still
ticks=$(getconf CLK_TCK)
t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
sleep "$secs"
t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
xdotool key Escape
wait $pid
awk -v a="$t0" -v b="$t1" -v t="$ticks" -v s="$secs" 'BEGIN { printf "%.2f\n", (b - a) / t / s * 100 }'
INNER
chmod +x "$work/measure.sh"
for fps in 15 60; do
  rm -rf "$work/app"
  cp -r "$repo/demo" "$work/app"
  sed -i "s/^FPS=.*/FPS=$fps/" "$work/app/frontend.ini"
  cpu=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' "$work/measure.sh" "$torvalle" "$work/app" "$secs" | tail -1)
  echo "idle CPU at FPS $fps: $cpu % of one core ($secs s, demo skin, 1280x720, Xvfb)"
done
