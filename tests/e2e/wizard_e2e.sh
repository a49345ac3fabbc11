#!/bin/sh
# The first start on an application folder without a catalogue: torvalle starts onboardix, every
# box is answered with Return (Yes or OK), the operator's "editor" is the recording program,
# tallyforge runs against a stand-in MAME, and the front end then shows the generated list.
# Usage: wizard_e2e.sh TORVALLE DEMO_FOLDER RECORDER MAME_LISTXML
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"
rm -f "$work/app/masterlist.lst"
rm -rf "$work/app/lists"
# ROMs for the stand-in's other games, so that the list has entries besides the selected one.
cp "$work/app/roms/pong.zip" "$work/app/roms/pacman.zip"
cp "$work/app/roms/pong.zip" "$work/app/roms/puckman.zip"
mkdir -p "$work/mame"
cp "$4" "$work/mame/listxml.xml"
cat > "$work/mame/mame" <<'MAME'
#!/bin/sh
case "$1" in
  -help) echo "MAME stand-in"; exit 0;;
  -listxml) cat "$(dirname "$0")/listxml.xml";;
  *) echo "Error: unknown option: $1" >&2; exit 6;;
esac
MAME
chmod +x "$work/mame/mame"
printf '[Config]\r\nextension=.zip\r\npath=%s/\r\nexe=mame\r\n' "$work/mame" > "$work/app/cfgs/mame.cfg"
export VISUAL="$3" RECORDER_OUT="$work/editor.txt"
unset EDITOR

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
set -u
torvalle=$1
work=$2
# No terminal: the wizard asks in message boxes.
"$torvalle" --appdir "$work/app" < /dev/null &
pid=$!
# The list text colour of the demo skin (Windows colour 14208168 = RGB 168, 204, 216).
list_pixels() {
  import -window root "$work/shot.png" 2>/dev/null || { echo 0; return; }
  convert "$work/shot.png" -fuzz 6% -fill white -opaque 'rgb(168,204,216)' \
    -fill black +opaque white -format '%[fx:int(mean*w*h)]' info: 2>/dev/null || echo 0
}
titles=""
shown=0
for i in $(seq 1 400); do
  if ! kill -0 "$pid" 2>/dev/null; then echo "torvalle ended before showing its list"; exit 1; fi
  # The boxes' titles are UTF-8 properties, which xdotool's name search does not read.
  line=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "\(MasterList Setup\|Onboardix\)".*/\1 \2/p' | head -n 1)
  if [ -n "$line" ]; then
    box=${line%% *}
    titles="$titles[${line#* }]"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return
    for j in $(seq 1 50); do
      xwininfo -id "$box" >/dev/null 2>&1 || break
      sleep 0.1
    done
    continue
  fi
  if [ -s "$work/app/masterlist.lst" ]; then
    n=$(list_pixels)
    if [ "${n:-0}" -gt 50 ]; then shown=1; break; fi
  fi
  sleep 0.3
done
echo "boxes answered: $titles"
case "$titles" in
  "[MasterList Setup][MasterList Setup]"*"[Onboardix]"*"[MasterList Setup]") ;;
  *) echo "unexpected boxes"; kill "$pid"; exit 1;;
esac
if [ "$shown" != 1 ]; then echo "the generated list never appeared"; kill "$pid"; exit 1; fi
echo "list shown ($n pixels of list text)"
for game in pacman pong puckman; do
  grep -q "^$game|" "$work/app/lists/0.lst" || { echo "$game is not in the rebuilt list"; kill "$pid"; exit 1; }
done
e2e_quit_with_escape "$pid"
grep -q 'cfgs/mame.cfg$' "$work/editor.txt" || { echo "mame.cfg was not opened"; exit 1; }
grep -q 'dirs.ini$' "$work/editor.txt" || { echo "dirs.ini was not opened"; exit 1; }
grep -q '^NeedsRestarted=0' "$work/app/frontend.ini" || { echo "NeedsRestarted not cleared"; exit 1; }
echo "masterlist.lst:"; cat "$work/app/masterlist.lst"
INNER
e2e_run_inner
