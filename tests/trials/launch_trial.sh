#!/bin/sh
# Launches that go wrong, again and again, from the real front end in a virtual X server: three
# games whose emulators exit at once, crash (SIGSEGV), or cannot be started (no such program).
# Select launches each COUNT times, in turn; after every launch the front end must come back
# (it writes its launch log and takes keys again). At the end it must hold no zombie children,
# no more descriptors or threads than after the first round, and end with status 0 on Escape.
# Usage: launch_trial.sh TORVALLE DEMO_FOLDER COUNT
set -u
e2e_lib=$(cd "$(dirname "$0")/../e2e" && pwd)/e2e_lib.sh
. "$e2e_lib"
e2e_setup "$1" "$2"
count=$3
app=$work/app
mkdir -p "$app/emu"
printf '#!/bin/sh\necho quick >> "%s/ran"\nexit 0\n' "$work" > "$app/emu/quick"
printf '#!/bin/sh\necho crash >> "%s/ran"\nkill -SEGV $$\n' "$work" > "$app/emu/crash"
chmod +x "$app/emu/quick" "$app/emu/crash"
for emu in Quick Crash Absent; do
  exe=$(echo "$emu" | tr 'A-Z' 'a-z')
  printf '[Config]\r\nextension=.zip\r\npath=\\emu\\\r\nexe=%s\r\nsend rom path=0\r\nsend exit keys=0\r\n' \
    "$exe" > "$app/cfgs/$emu.cfg"
done
# One game per emulator, all in the one list the front end shows.
printf 'aquick|A Quick Exit|1980|Test|aquick|Quick|Test|0.1|0|Working Yes||||\r\n' > "$app/masterlist.lst"
printf 'bcrash|B Crash|1980|Test|bcrash|Crash|Test|0.1|0|Working Yes||||\r\n' >> "$app/masterlist.lst"
printf 'cabsent|C Absent|1980|Test|cabsent|Absent|Test|0.1|0|Working Yes||||\r\n' >> "$app/masterlist.lst"
touch "$app/roms/aquick.zip" "$app/roms/bcrash.zip" "$app/roms/cabsent.zip"
{
  printf '[Dirs]\r\nroms=\\roms\\\r\n\r\n[startvd]\r\n'
  printf '[path]\r\nlogo=\r\ncaption=Trial\r\nclones=1\r\nsearch:0=*\r\nfilters:\r\n'
  printf '[path]\r\nlogo=\r\ncaption=Favorites\r\nclones=1\r\nsearch:FAVORITES\r\nfilters:\r\n[/startvd]\r\n'
} > "$app/dirs.ini"
rm -f "$app/lists/"*.lst
# A short wait for the emulator's window to go (the default is 3 s for emulators but MAME).
sed -i -e 's/^FavoriteDir=.*/FavoriteDir=1/' -e 's/^Videos=1/Videos=1\r\nReturnDelay=100/' \
  "$app/frontend.ini"
"$torvalle" --appdir "$app" --rebuild >/dev/null || { echo "rebuild failed"; exit 1; }
export count

cat > "$work/inner.sh" <<'INNER'
#!/bin/sh
. "$3"
e2e_start "$1" "$2"
app=$work/app
e2e_wait_window || exit 1
sleep 2
log=$app/zarvane_log.txt
stamp() { stat -c %y "$log" 2>/dev/null; }
stat_of() { awk -v k="$1" '$1 == k ":" { print $2 }' "/proc/$pid/status"; }
zombies() { ps -o stat= --ppid "$pid" | grep -c '^Z'; }
launches=0
late=0
for round in $(seq 1 "$count"); do
  # The first game (at the start, or two Ups from the last), then Down to the next.
  for move in Up Down Down; do
    xdotool windowfocus --sync "$window" 2>/dev/null
    [ "$move" = Up ] && [ "$round" -gt 1 ] && xdotool key Up Up
    [ "$move" = Down ] && xdotool key Down
    sleep 0.2
    before=$(stamp)
    xdotool key Return
    # Back: the launch log is written after the game, then the front end redraws.
    back=0
    for i in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || { echo "torvalle ended at launch $launches"; exit 1; }
      [ "$(stamp)" != "$before" ] && { back=1; break; }
      sleep 0.1
    done
    launches=$((launches + 1))
    [ "$back" = 1 ] || late=$((late + 1))
    sleep 0.3
  done
  if [ "$round" = 1 ]; then fds0=$(ls "/proc/$pid/fd" | wc -l); thr0=$(stat_of Threads); fi
done
sleep 1
fds=$(ls "/proc/$pid/fd" | wc -l)
thr=$(stat_of Threads)
z=$(zombies)
echo "launches $launches, not back within 10 s $late; zombie children $z;" \
  "descriptors $fds0 after the first round, $fds at the end; threads $thr0, then $thr"
quick=$(grep -c quick "$work/ran")
crash=$(grep -c crash "$work/ran")
failed=$(grep -c "Launch failed" "$app/torvalle.log")
echo "emulator runs: $quick exited at once, $crash crashed; $failed logged \"Launch failed\""
fail=0
[ "$late" -eq 0 ] && [ "$z" -eq 0 ] && [ "$fds" -le "$fds0" ] && [ "$thr" -le "$thr0" ] || fail=1
[ "$quick" -eq "$count" ] && [ "$crash" -eq "$count" ] && [ "$failed" -eq "$count" ] || fail=1
xdotool windowfocus --sync "$window" 2>/dev/null
e2e_quit_with_escape "$pid"
exit "$fail"
INNER
e2e_run_inner
