#!/bin/sh
# Power cuts and crashes at any moment: each writer is killed with SIGKILL at random moments, then
# every file it writes must be whole, the old text or the new, never half of one, and the next
# start must work (the next run's reader reads the file; the next run of the writer finishes).
# Usage: power_cut.sh BIN_DIR COUNT [WRITER...]
#   BIN_DIR holds torvalle, tallyforge and write_loop; COUNT kills per writer.
#   WRITER: rebuild tallyforge print fav keys joystick cfg (default: all).
# Prints one line per writer: kills, torn files, failed next starts, temporary files left by the
# kills and how many of them the next run left (it must remove them all).
set -u
bin=$1
count=$2
shift 2
writers=${*:-rebuild tallyforge print fav keys joystick cfg}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export SDL_AUDIODRIVER=dummy
failed=0

# A random delay in seconds, uniform in 0..$1 microseconds.
delay() { awk -v seed="$2$$" -v t="$1" 'BEGIN { srand(seed); printf "%.6f", rand() * t / 1e6 }'; }
now_us() { echo $(( $(date +%s%N) / 1000 )); }
# whole FILE OLD NEW: the file is the old one or the new one (an old "-" stands for no file).
whole() {
  if [ ! -e "$1" ]; then [ "$2" = - ]; return; fi
  { [ "$2" != - ] && cmp -s "$1" "$2"; } || cmp -s "$1" "$3"
}
temps() { find "$1" -name '.*.tmp-*' | wc -l; }
report() {
  echo "$1: $count kills, $2 torn, $3 failed next starts, $4 temporary files left by kills," \
    "$5 after the next run"
  [ "$2" -eq 0 ] && [ "$3" -eq 0 ] && [ "$5" -eq 0 ] || failed=1
}

# A catalogue large enough that its writers take a while: N games in masterlist.lst, a roms
# folder with every third of them, dirs.ini with eight lists and the favorites.
make_app() {
  mkdir -p "$1/lists" "$1/roms" "$1/cfgs"
  awk -v n="$2" 'BEGIN { for (i = 0; i < n; i++)
    printf "g%05d|Game %05d (Maker %d)|19%02d|Maker %d|g%05d|MAME|Cat %d|0.1|0|Working Yes||||\r\n",
           i, i, i % 50, 70 + i % 30, i % 50, i - i % 3, i % 9 }' > "$1/masterlist.lst"
  awk -v n="$2" 'BEGIN { for (i = 0; i < n; i += 3) printf "%s/g%05d.zip\n", dir, i }' dir="$1/roms" \
    "$1/masterlist.lst" | xargs touch
  {
    printf '[Dirs]\r\nroms=\\roms\\\r\n\r\n[startvd]\r\n'
    for y in 197 198 199 1975 1985 1995 19 1; do
      printf '[path]\r\nlogo=\r\ncaption=Years %s\r\nclones=1\r\nsearch:2=%s*\r\nfilters:\r\n' "$y" "$y"
    done
    printf '[path]\r\nlogo=\r\ncaption=Favorites\r\nclones=1\r\nsearch:FAVORITES\r\nfilters:\r\n[/startvd]\r\n'
  } > "$1/dirs.ini"
  printf '[Config]\r\nextension=.zip\r\npath=/usr/games/\r\nexe=mame\r\n' > "$1/cfgs/mame.cfg"
  printf '[BookKeeping]\r\nFavoriteDir=8\r\n[Keys]\r\nUiUp=38\r\n' > "$1/frontend.ini"
  printf 'g00003|Game 00003|1973|Maker 3|g00003|MAME|Cat 3|0.1|0|Working Yes||||F\r\n' \
    > "$1/lists/favorites.lst"
}

# kill_trials NAME SPAN_US SETUP CHECK COMMAND...: COUNT times: SETUP, start COMMAND, kill it after
# a random part of SPAN_US, then CHECK (status 1 torn, 2 next start failed).
kill_trials() {
  name=$1 span=$2 setup=$3 check=$4
  shift 4
  torn=0 bad=0
  for r in $(seq 1 "$count"); do
    $setup
    "$@" >/dev/null 2>&1 &
    pid=$!
    sleep "$(delay "$span" "$r")"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    $check
    case $? in 1) torn=$((torn + 1)) ;; 2) bad=$((bad + 1)) ;; esac
  done
}

for w in $writers; do
  case $w in
  rebuild)
    # The old lists: a rebuild of half the catalogue; the new: of all of it.
    make_app "$work/rb-new" 30000
    "$bin/torvalle" --appdir "$work/rb-new" --rebuild >/dev/null || { echo "rebuild failed"; exit 1; }
    cp -r "$work/rb-new" "$work/rb-old"
    head -n 15000 "$work/rb-new/masterlist.lst" > "$work/rb-old/masterlist.lst"
    "$bin/torvalle" --appdir "$work/rb-old" --rebuild >/dev/null || { echo "rebuild failed"; exit 1; }
    cp "$work/rb-new/masterlist.lst" "$work/rb-old/masterlist.lst"
    cp "$work/rb-old/frontend.ini" "$work/rb-old.ini"
    t0=$(now_us)
    cp -r "$work/rb-old" "$work/rb-timed"
    "$bin/torvalle" --appdir "$work/rb-timed" --rebuild >/dev/null
    span=$(( $(now_us) - t0 ))
    rb_setup() { rm -rf "$work/rb"; cp -r "$work/rb-old" "$work/rb"; }
    rb_check() {
      for f in "$work/rb-new/lists/"*.lst; do
        n=$(basename "$f")
        whole "$work/rb/lists/$n" "$work/rb-old/lists/$n" "$f" || { echo "rebuild: $n torn"; return 1; }
      done
      whole "$work/rb/frontend.ini" "$work/rb-old.ini" "$work/rb-new/frontend.ini" || return 1
      left=$((left + $(temps "$work/rb")))
      "$bin/torvalle" --appdir "$work/rb" --print 0 >/dev/null 2>&1 || return 2
      after=$((after + $(temps "$work/rb")))
    }
    left=0 after=0
    kill_trials rebuild "$span" rb_setup rb_check "$bin/torvalle" --appdir "$work/rb" --rebuild
    report "rebuild (whole rebuild $((span / 1000)) ms)" "$torn" "$bad" "$left" "$after"
    ;;
  print)
    make_app "$work/pr" 30000
    "$bin/torvalle" --appdir "$work/pr" --rebuild >/dev/null || { echo "rebuild failed"; exit 1; }
    "$bin/torvalle" --appdir "$work/pr" --print 1 >/dev/null && mv "$work/pr/gamelist.txt" "$work/pr-old.txt"
    t0=$(now_us)
    "$bin/torvalle" --appdir "$work/pr" --print 0 >/dev/null && mv "$work/pr/gamelist.txt" "$work/pr-new.txt"
    span=$(( $(now_us) - t0 ))
    pr_setup() { cp "$work/pr-old.txt" "$work/pr/gamelist.txt"; }
    pr_check() {
      whole "$work/pr/gamelist.txt" "$work/pr-old.txt" "$work/pr-new.txt" || return 1
      "$bin/torvalle" --appdir "$work/pr" --print 0 >/dev/null 2>&1 || return 2
      cmp -s "$work/pr/gamelist.txt" "$work/pr-new.txt" || return 2
    }
    # Each check's run removes the files of the kill before it: they are counted from its log.
    kill_trials print "$span" pr_setup pr_check "$bin/torvalle" --appdir "$work/pr" --print 0
    left=$(($(grep "temporary files of interrupted saves" "$work/pr/torvalle.log" |
      sed 's/.*removed \([0-9]*\) .*/\1/' | awk '{ n += $1 } END { print n + 0 }') + $(temps "$work/pr")))
    report "report (whole report $((span / 1000)) ms)" "$torn" "$bad" "$left" "$(temps "$work/pr")"
    ;;
  tallyforge)
    # A stand-in MAME whose -listxml names N machines; the old catalogue holds half of them and
    # the category file does not exist yet (the run seeds it).
    mkdir -p "$work/mame"
    awk 'BEGIN { print "<?xml version=\"1.0\"?>\n<mame build=\"0.1\">"
      for (i = 0; i < 30000; i++) {
        printf "<machine name=\"m%05d\" sourcefile=\"d%d.cpp\"", i, i % 40
        if (i % 3) printf " cloneof=\"m%05d\"", i - i % 3
        printf ">\n\t<description>Machine %05d</description>\n\t<year>19%02d</year>\n", i, 70 + i % 30
        printf "\t<manufacturer>Maker %d</manufacturer>\n\t<driver status=\"good\"/>\n</machine>\n", i % 50
      }
      print "</mame>" }' > "$work/mame/listxml.xml"
    printf '#!/bin/sh\ncase "$1" in\n -listxml) cat "%s";;\n *) echo "Error: unknown option: $1" >&2; exit 6;;\nesac\n' \
      "$work/mame/listxml.xml" > "$work/mame/mame"
    chmod +x "$work/mame/mame"
    mkdir -p "$work/tf-new/cfgs"
    printf '[Config]\r\nextension=.zip\r\npath=%s/\r\nexe=mame\r\n' "$work/mame" > "$work/tf-new/cfgs/mame.cfg"
    cp -r "$work/tf-new" "$work/tf-old"
    t0=$(now_us)
    "$bin/tallyforge" -s --appdir "$work/tf-new" </dev/null >/dev/null 2>&1 || { echo "tallyforge failed"; exit 1; }
    span=$(( $(now_us) - t0 ))
    cat_new="$work/tf-new/list generator/catvers/catver.ini"
    head -n 15000 "$work/tf-new/masterlist.lst" > "$work/tf-old/masterlist.lst"
    tf_setup() { rm -rf "$work/tf"; cp -r "$work/tf-old" "$work/tf"; }
    tf_check() {
      whole "$work/tf/masterlist.lst" "$work/tf-old/masterlist.lst" "$work/tf-new/masterlist.lst" || return 1
      cat_file="$work/tf/list generator/catvers/catver.ini"
      # The category file is missing, new, or the one empty line a run makes when it begins.
      if [ -e "$cat_file" ] && ! cmp -s "$cat_file" "$cat_new" && [ "$(od -An -c "$cat_file" | tr -d ' ')" != '\r\n' ]; then
        echo "tallyforge: category file torn"; return 1
      fi
      left=$((left + $(temps "$work/tf")))
      "$bin/tallyforge" -s --appdir "$work/tf" </dev/null >/dev/null 2>&1 || return 2
      after=$((after + $(temps "$work/tf")))
      cmp -s "$work/tf/masterlist.lst" "$work/tf-new/masterlist.lst" || { echo "tallyforge: next run's list differs"; return 2; }
      cmp -s "$cat_file" "$cat_new" || { echo "tallyforge: next run's category file differs"; return 2; }
    }
    left=0 after=0
    kill_trials tallyforge "$span" tf_setup tf_check "$bin/tallyforge" -s --appdir "$work/tf"
    report "tallyforge (whole run $((span / 1000)) ms)" "$torn" "$bad" "$left" "$after"
    ;;
  fav | keys | joystick | cfg)
    app=$work/$w
    make_app "$app" 10
    "$bin/write_loop" "$w" "$app" once A || { echo "$w: first save failed"; exit 1; }
    file=$app/frontend.ini
    [ "$w" = fav ] && file=$app/lists/favorites.lst
    cp "$file" "$work/$w-A"
    "$bin/write_loop" "$w" "$app" once B && cp "$file" "$work/$w-B"
    # The writer saves A, B, A, ... in a loop; kills land in its start or any of its first saves.
    t0=$(now_us)
    for i in 1 2 3 4 5; do "$bin/write_loop" "$w" "$app" once A; done
    one=$(( ($(now_us) - t0) / 5 ))
    span=$(( one * 6 > 100000 ? one * 6 : 100000 ))
    ws_setup() { :; }
    ws_check() {
      whole "$file" "$work/$w-A" "$work/$w-B" || { echo "$w torn"; return 1; }
      "$bin/write_loop" "$w" "$app" check >/dev/null || return 2
    }
    kill_trials "$w" "$span" ws_setup ws_check "$bin/write_loop" "$w" "$app" loop
    # The next save in the folder removes what the kills left.
    left=$(temps "$app")
    "$bin/write_loop" "$w" "$app" once A >/dev/null 2>&1 || { echo "$w: the next save failed"; failed=1; }
    report "$w (start and one save $((one / 1000)) ms)" "$torn" "$bad" "$left" "$(temps "$app")"
    ;;
  *) echo "unknown writer $w"; exit 2 ;;
  esac
done
exit "$failed"
