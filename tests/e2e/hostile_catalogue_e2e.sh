#!/bin/sh
# A hostile catalogue: a master list of LINES lines (1,000,000 by hand, fewer in CI) in which some
# ROM names and descriptions are 100 KB long, and a dirs.ini with 1,000 lists. The rebuild must
# finish, and the real front end must come up on it, move through its lists and pages with keys,
# and end cleanly on Escape.
# Usage: hostile_catalogue_e2e.sh TORVALLE DEMO_FOLDER [LINES]
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"
lines=${3:-20000}
app=$work/app
rm -f "$app/lists/"[0-9]*.lst
# Every 997th line has a 100 KB description, every 1999th a 100 KB ROM name too.
awk -v n="$lines" 'BEGIN {
  long = "W"; while (length(long) < 102400) long = long long; long = substr(long, 1, 102400)
  for (i = 0; i < n; i++) {
    rom = sprintf("g%07d", i); desc = sprintf("Game %07d", i)
    if (i % 997 == 0) desc = desc " " long
    if (i % 1999 == 1) rom = rom long
    printf "%s|%s|19%02d|Maker %d|%s|MAME|Cat %d|0.1|0|Working Yes||||\r\n", rom, desc, 70 + i % 30, i % 50, rom, i % 9
  } }' > "$app/masterlist.lst"
touch "$app/roms/g0000000.zip"
{
  printf '[Dirs]\r\nroms=\\roms\\\r\nPrimary Artwork Dir=\\artwork\\\r\n\r\n[startvd]\r\n'
  for i in $(seq 0 999); do
    printf '[path]\r\nlogo=\r\ncaption=List %d\r\nclones=1\r\nsearch:2=19%02d;3=Maker %d\r\nfilters:\r\n' \
      "$i" $((70 + i % 30)) $((i % 50))
  done
  printf '[/startvd]\r\n'
} > "$app/dirs.ini"
echo "master list: $(wc -l < "$app/masterlist.lst") lines, $(wc -c < "$app/masterlist.lst") bytes"
/usr/bin/time -f "rebuild: %e s, peak RSS %M KB" "$torvalle" --appdir "$app" --rebuild > /dev/null \
  || { echo "the rebuild failed"; exit 1; }
written=$(ls "$app/lists" | wc -l)
echo "list files written: $written"
[ "$written" -ge 1000 ] || { echo "lists missing"; exit 1; }

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
# The list text colour of the demo skin.
e2e_wait_pixels 168,204,216 50 240 || { echo "the list never appeared"; kill -9 "$pid"; exit 1; }
echo "list shown"
for k in Right Right Right Left Down Down Next Next Prior Up End Home Left Left; do
  xdotool key "$k"
  sleep 0.3
  kill -0 "$pid" 2>/dev/null || { echo "torvalle ended after $k"; exit 1; }
done
e2e_wait_pixels 168,204,216 50 40 || { echo "the list was gone after the keys"; kill -9 "$pid"; exit 1; }
e2e_quit_with_escape "$pid"
INNER
e2e_run_inner
