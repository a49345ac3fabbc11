#!/bin/sh
# Launches a game from the running front end in a virtual X server: the emulator (a script that
# records its arguments) receives in "%hwnd" the id the X server knows the front end's window by.
# Usage: launch_e2e.sh TORVALLE DEMO_FOLDER
set -u
e2e_lib=$(cd "$(dirname "$0")" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"
mkdir -p "$work/app/emu"
cat > "$work/app/emu/mame" <<EMU
#!/bin/sh
printf '%s\n' "\$@" > "$work/args.txt"
EMU
chmod +x "$work/app/emu/mame"
printf '[Config]\r\nextension=.zip\r\npath=\\emu\\\r\nexe=mame\r\nsend rom path=0\r\nsend exit keys=0\r\ncommand line options=-hwnd %%hwnd\r\n' \
  > "$work/app/cfgs/mame.cfg"

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
e2e_wait_window || exit 1
for i in $(seq 1 60); do  # Select (Enter), until the start-up has finished and the game is launched
  xdotool key Return
  sleep 0.5
  [ -s "$work/args.txt" ] && break
done
[ -s "$work/args.txt" ] || { echo "the game was never launched"; kill "$pid"; exit 1; }
hwnd=$(sed -n '/^-hwnd$/{n;p;}' "$work/args.txt")
echo "window $window, %hwnd gave $hwnd"
[ "$hwnd" = "$window" ] || { kill "$pid"; exit 1; }
# No window manager gives the focus back after the game in this X server: give it by hand.
sleep 1
xdotool windowfocus --sync "$window" 2>/dev/null
e2e_quit_with_escape "$pid"
INNER
e2e_run_inner
