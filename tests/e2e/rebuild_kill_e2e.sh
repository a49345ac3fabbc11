#!/bin/sh
# A rebuild killed at any moment (power cut, crash) leaves every list file either as it was or as
# the finished rebuild writes it: never missing, never half written. The rebuild is killed at
# random moments over and over on a catalogue large enough to take a while.
# Usage: rebuild_kill_e2e.sh TORVALLE DEMO_FOLDER [ROUNDS]
set -u
torvalle=$1
rounds=${3:-12}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$2" "$work/base"
rm -rf "$work/base/lists"
mkdir -p "$work/base/lists"
cp "$2/lists/favorites.lst" "$work/base/lists/"
# A catalogue of 40,000 games, and dirs.ini with eight lists besides the favorites.
awk 'BEGIN { for (i = 0; i < 40000; i++)
  printf "g%05d|Game %05d (Maker %d)|19%02d|Maker %d|g%05d|MAME|Cat %d|0.1|0|Working Yes||||\r\n",
         i, i, i % 50, 70 + i % 30, i % 50, i, i % 9 }' > "$work/base/masterlist.lst"
{
  printf '[Dirs]\r\nroms=\\roms\\\r\n\r\n[startvd]\r\n'
  for y in 197 198 199 1975 1985 1995 19 1; do
    printf '[path]\r\nlogo=\r\ncaption=Years %s\r\nclones=1\r\nsearch:2=%s*\r\nfilters:\r\n' "$y" "$y"
  done
  printf '[path]\r\nlogo=\r\ncaption=Favorites\r\nclones=1\r\nsearch:FAVORITES\r\nfilters:\r\n[/startvd]\r\n'
} > "$work/base/dirs.ini"

# The old lists: a rebuild of half the catalogue. The new ones: a rebuild of all of it.
cp -r "$work/base" "$work/new"
"$torvalle" --appdir "$work/new" --rebuild > /dev/null || { echo "rebuild failed"; exit 1; }
head -n 20000 "$work/base/masterlist.lst" > "$work/half.lst"
cp "$work/half.lst" "$work/base/masterlist.lst"
"$torvalle" --appdir "$work/base" --rebuild > /dev/null || { echo "rebuild failed"; exit 1; }
cp "$work/new/masterlist.lst" "$work/base/masterlist.lst"
# How long a whole rebuild takes here, in microseconds.
start=$(date +%s%N)
cp -r "$work/base" "$work/timed"
"$torvalle" --appdir "$work/timed" --rebuild > /dev/null
took=$(( ($(date +%s%N) - start) / 1000 ))
echo "a whole rebuild takes about $((took / 1000)) ms"

bad=0
for r in $(seq 1 "$rounds"); do
  rm -rf "$work/run"
  cp -r "$work/base" "$work/run"
  delay=$(awk -v seed="$r$$" -v t="$took" 'BEGIN { srand(seed); printf "%.6f", rand() * t / 1e6 }')
  "$torvalle" --appdir "$work/run" --rebuild > /dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  for f in "$work/base/lists/"*.lst; do
    name=$(basename "$f")
    got="$work/run/lists/$name"
    if [ ! -f "$got" ]; then
      echo "round $r (killed after ${delay}s): $name is missing"; bad=1
    elif ! cmp -s "$got" "$f" && ! cmp -s "$got" "$work/new/lists/$name"; then
      echo "round $r (killed after ${delay}s): $name is neither the old nor the new list"; bad=1
    fi
  done
done
[ "$bad" -eq 0 ] && echo "every list whole-old or whole-new after $rounds kills"
exit "$bad"
