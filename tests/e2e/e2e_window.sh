#!/usr/bin/env bash
# End to end: the real program on a virtual X display (Xvfb) under a real window manager
# (openbox), inside a session bus as a desktop provides, driven by real X input (xdotool) and
# read back from the X server (xprop, xwininfo, screenshots).
#   e2e_window.sh PROGRAM E2ETOOL QUESTDUMP OUTDIR
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1 x_tool=$2 x_questdump=$3 out=$4
rm -rf "$out" && mkdir -p "$out"
source "$(dirname "$0")/xsession.sh"
x_start "$out"

# Qt's own command-line options are given and must change nothing: the program reads no
# command line.
x_launch "$out/program.log" "$program" -style fusion -reverse -qwindowtitle Wrong -qwindowgeometry 100x100+0+0
# Wait until the window manager has framed the window and told it what it may do.
for _ in $(seq 100); do
  xprop -id "$x_wid" _NET_WM_ALLOWED_ACTIONS _NET_FRAME_EXTENTS 2>/dev/null | grep -q 'not found' || break
  sleep 0.1
done

props=$(xprop -id "$x_wid")
echo "$props" >"$out/xprop.txt"
expect_prop() { grep -qF -- "$1" <<<"$props" || fail "xprop: expected $1"; }
expect_prop '_NET_WM_NAME(UTF8_STRING) = "Dero Рен"'
expect_prop '_NET_WM_ICON_NAME(UTF8_STRING) = "Тест"'
expect_prop 'WM_CLASS(STRING) = "deroquiz", "deroquiz"'
expect_prop 'program specified minimum size: 400 by 300'
expect_prop 'program specified maximum size: 400 by 300'
expect_prop '_NET_WM_ALLOWED_ACTIONS(ATOM)'
if grep '_NET_WM_ALLOWED_ACTIONS' <<<"$props" | grep -qE 'MAXIMIZE|RESIZE'; then
  fail "the window can be maximised or resized"
fi
expect_prop '_NET_WM_ICON(CARDINAL)'
# The icon is the program's one 32-pixel image: its width, its height and 32 x 32 pixels.
icon=$(xprop -id "$x_wid" -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ')
IFS=, read -r icon_w icon_h _ <<<"$icon"
icon_n=$(tr ',' '\n' <<<"$icon" | wc -l)
[ "$icon_w,$icon_h,$icon_n" = "32,32,1026" ] || fail "icon of ${icon_w}x${icon_h} in $icon_n values, not one of 32x32"

info=$(xwininfo -id "$x_wid")
width=$(awk '/^  Width:/ {print $2}' <<<"$info")
height=$(awk '/^  Height:/ {print $2}' <<<"$info")
[ "$width" = 400 ] && [ "$height" = 300 ] || fail "client area ${width}x${height}, not 400x300"
# The whole window, the manager's frame included, is centred on the 1024x768 screen.
x_origin
extents=$(xprop -id "$x_wid" _NET_FRAME_EXTENTS | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p')
IFS=', ' read -r fl fr ft fb <<<"$extents"
[ -n "$fb" ] || fail "the window manager told no frame: '$extents'"
# Twice the distance of the frame's centre from the screen's, which stays within 2 px.
dx=$((2 * (x_left - fl) + fl + 400 + fr - 1024)); dy=$((2 * (x_top - ft) + ft + 300 + fb - 768))
[ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] ||
  fail "window not centred: client at $x_left,$x_top in a frame of $extents (left, right, top, bottom)"
echo "ok: centred, frame included, within $((${dx#-} / 2)),$((${dy#-} / 2)) px"

x_settle start
x_play_quiz 2
x_expect_result 19
# The comparison tells counts apart: the screen differs clearly from one count further.
QT_QPA_PLATFORM=offscreen "$x_tool" render 20 "$out/expected-20.png" 2>/dev/null || fail "render 20"
x_diff result-19 expected-20 8 114 292 100
near=$x_d
awk -v n="$near" 'BEGIN { exit !(n > 0.02) }' || fail "19 and 20 right look alike ($near)"

x_click 60 258 # Пройти тест еще раз
x_settle again
x_diff again start
x_less "$x_d" 0.001 || fail "restart did not show the start screen"
x_play_quiz right
x_expect_result 40

# A release the window never gets: the left button goes down on the first answer, the window is
# minimised while it is held, the button comes up over the desktop, the window comes back, and
# a click on another answer must answer with that one. The second answer of the first question
# is the right one, so with the other thirty-nine right the run counts 40 only if it did.
x_click 60 258 # Пройти тест еще раз
x_click 70 150 # НАЧАТЬ
sleep 0.3
xdotool mousemove --window "$x_wid" 150 102 mousedown 1
sleep 0.3
xdotool windowminimize --sync "$x_wid"
for _ in $(seq 50); do [ "$(x_map_state)" = IsUnMapped ] && break; sleep 0.1; done
[ "$(x_map_state)" = IsUnMapped ] || fail "the window was not minimised"
xdotool mouseup 1
sleep 0.3
xdotool windowactivate --sync "$x_wid"
for _ in $(seq 50); do [ "$(x_map_state)" = IsViewable ] && break; sleep 0.1; done
[ "$(x_map_state)" = IsViewable ] || fail "the window did not come back"
sleep 0.5
x_origin
x_click 150 158 # the second answer, placed as x_play_quiz places its first answer
answer_y=(0 102 158 214)
for n in $(seq 1 39); do x_click $((150 + (n % 4) * 50)) "${answer_y[${x_right[$n]}]}"; done
x_expect_result 40

# Alt+F4, handled by the window manager, closes the window and ends the program cleanly.
x_close
[ "$x_rc" = 0 ] || fail "exit code $x_rc"
echo "e2e window: all checks passed"
