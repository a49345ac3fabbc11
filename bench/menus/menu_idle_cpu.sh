#!/bin/sh
# CPU use of the front end with the configuration menu open (its first item flashing) at FPS 60,
# under Xvfb: once on the default demo skin (steady flash colour) and once on "Early Classics"
# (pulsing highlight: the flash changes colour every 150 ms).
# Usage: bench/menus/menu_idle_cpu.sh [BUILD_DIR] [SECONDS]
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
sleep 4
xdotool key Tab
sleep 1
ticks=$(getconf CLK_TCK)
t0=$(awk '{print $14 + $15}' /proc/$pid/stat)
sleep "$secs"
t1=$(awk '{print $14 + $15}' /proc/$pid/stat)
xdotool key Escape
sleep 0.5
xdotool key Escape
wait $pid
awk -v a="$t0" -v b="$t1" -v t="$ticks" -v s="$secs" 'BEGIN { printf "%.2f\n", (b - a) / t / s * 100 }'
INNER
chmod +x "$work/measure.sh"
for skin in Torvalle "Early Classics"; do
  rm -rf "$work/app"
  cp -r "$repo/demo" "$work/app"
  sed -i "s/^FPS=.*/FPS=60/; s/^Current Skin=.*/Current Skin=\\\\$skin\\\\/; s/^Default Skin=.*/Default Skin=\\\\$skin\\\\/" "$work/app/frontend.ini"
  cpu=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' "$work/measure.sh" "$torvalle" "$work/app" "$secs" | tail -1)
  echo "CPU with the menu open, skin $skin, FPS 60: $cpu % of one core ($secs s, 1280x720, Xvfb; $(uptime | sed 's/.*load/load/'))"
done
