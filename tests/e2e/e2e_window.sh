#!/usr/bin/env bash
# End to end: the real program on a virtual X display (Xvfb) under a real window manager
# (openbox), inside a session bus as a desktop provides, driven by real X input (xdotool) and
# read back from the X server (xprop, xwininfo, screenshots).
#   e2e_window.sh PROGRAM E2ETOOL QUESTDUMP OUTDIR
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1 tool=$2 questdump=$3 out=$4
rm -rf "$out" && mkdir -p "$out"

fail() { echo "FAIL: $*"; [ -s "$out/program.log" ] && sed "s/^/program: /" "$out/program.log"; exit 1; }
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT

# Xvfb picks a display number nobody uses and writes it to the fd given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
display=$(cat "$out/display")
[ -n "$display" ] || fail "Xvfb did not start"
export DISPLAY=":$display"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
openbox >"$out/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id #" && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id #" || fail "openbox did not start"

# Qt's own command-line options are given and must change nothing: the program reads no
# command line.
"$program" -style fusion -reverse -qwindowtitle Wrong -qwindowgeometry 100x100+0+0 >"$out/program.log" 2>&1 &
app=$!
pids+=($app)
found=$(timeout 20 xdotool search --sync --onlyvisible --class deroquiz) || fail "the window did not appear"
wid=$(head -n 1 <<<"$found")
# Wait until the window manager has framed the window and told it what it may do.
for _ in $(seq 100); do
  xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS _NET_FRAME_EXTENTS 2>/dev/null | grep -q 'not found' || break
  sleep 0.1
done
sleep 0.3

props=$(xprop -id "$wid")
echo "$props" >"$out/xprop.txt"
expect_prop() { grep -qF -- "$1" <<<"$props" || fail "xprop: expected $1"; }
expect_prop '_NET_WM_NAME(UTF8_STRING) = "Dero Рен"'
expect_prop '_NET_WM_ICON_NAME(UTF8_STRING) = "Тест"'
expect_prop 'WM_CLASS(STRING) = "deroquiz", "deroquiz"'
expect_prop 'program specified minimum size: 400 by 300'
expect_prop 'program specified maximum size: 400 by 300'
grep -q '_NET_WM_ALLOWED_ACTIONS' <<<"$props" || fail "the window manager did not manage the window"
if grep '_NET_WM_ALLOWED_ACTIONS' <<<"$props" | grep -qE 'MAXIMIZE|RESIZE'; then
  fail "the window can be maximised or resized"
fi
grep -q '_NET_WM_ICON(CARDINAL)' <<<"$props" || fail "the window has no icon"

info=$(xwininfo -id "$wid")
width=$(awk '/^  Width:/ {print $2}' <<<"$info")
height=$(awk '/^  Height:/ {print $2}' <<<"$info")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
[ "$width" = 400 ] && [ "$height" = 300 ] || fail "client area ${width}x${height}, not 400x300"
dx=$((left + 200 - 512)); dy=$((top + 150 - 384))
[ "${dx#-}" -le 12 ] && [ "${dy#-}" -le 30 ] || fail "window not centred: client at $left,$top"

shot() { "$tool" shot "$wid" "$out/$1.png" || fail "screenshot $1"; }
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.06; }
answer_y=(0 102 158 214)
mapfile -t right < <("$questdump" | cut -f6)
[ "${#right[@]}" = 40 ] || fail "questdump printed ${#right[@]} questions"

# Checks the result screen against the same window code drawn offscreen, for the expected
# count and for one next to it, in the box of the count and the verdict.
check_result() {
  local count=$1 other=$2
  sleep 0.5
  shot "result-$count"
  QT_QPA_PLATFORM=offscreen "$tool" render "$count" "$out/expected-$count.png" 2>/dev/null
  QT_QPA_PLATFORM=offscreen "$tool" render "$other" "$out/expected-$other.png" 2>/dev/null
  local same near
  same=$("$tool" diff "$out/result-$count.png" "$out/expected-$count.png" 8 114 292 100)
  near=$("$tool" diff "$out/result-$count.png" "$out/expected-$other.png" 8 114 292 100)
  echo "result $count: differs from its own drawing by $same, from $other right by $near"
  awk -v s="$same" -v n="$near" 'BEGIN { exit !(s < 0.01 && n > s) }' || fail "the result screen does not show $count right"
}

# Each click lands a little to the side of the last one, so that no two make a double click.
play() {
  local mode=$1
  click 70 150 # НАЧАТЬ
  sleep 0.3
  for n in $(seq 0 39); do
    local a=$mode
    [ "$mode" = right ] && a=${right[$n]}
    [ "$n" = 0 ] && shot question
    click $((150 + (n % 4) * 50)) "${answer_y[$a]}"
  done
}

shot start
play 2
check_result 19 20
click 60 258 # Пройти тест еще раз
sleep 0.3
shot again
"$tool" diff "$out/again.png" "$out/start.png" 0 0 400 300 | awk '{ exit !($1 < 0.001) }' || fail "restart did not show the start screen"
play right
check_result 40 39

# Alt+F4, handled by the window manager, closes the window and ends the program cleanly.
xdotool windowactivate --sync "$wid" key alt+F4
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end when its window was closed"
rc=0; wait "$app" || rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"
echo "e2e window: all checks passed"
