#!/bin/sh
# Starts torvalle on a copy of the demo folder in a virtual X server, waits until the screen shows
# the game list, presses Esc and checks that the program ended with status 0 and saved frontend.ini.
# Usage: demo_e2e.sh TORVALLE DEMO_FOLDER
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
# The list text colour of the demo skin (Windows colour 14208168 = RGB 168, 204, 216).
list_pixels() {
  import -window root "$work/shot.png" 2>/dev/null || { echo 0; return; }
  convert "$work/shot.png" -fuzz 6% -fill white -opaque 'rgb(168,204,216)' \
    -fill black +opaque white -format '%[fx:int(mean*w*h)]' info: 2>/dev/null || echo 0
}
shown=0
for i in $(seq 1 60); do
  if ! kill -0 "$pid" 2>/dev/null; then echo "torvalle ended before showing its list"; exit 1; fi
  n=$(list_pixels)
  if [ "${n:-0}" -gt 50 ]; then shown=1; break; fi
  sleep 0.5
done
if [ "$shown" != 1 ]; then
  echo "the list never appeared on the screen"
  kill "$pid"; exit 1
fi
echo "list shown ($n pixels of list text)"
e2e_quit_with_escape "$pid"
grep -q '^tempLi=' "$work/app/frontend.ini" || { echo "frontend.ini not saved"; exit 1; }
echo "frontend.ini saved"
INNER
e2e_run_inner
