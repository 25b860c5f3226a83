#!/usr/bin/env bash
# End to end on Wayland: the real program on a real compositor (sway, headless), started as a
# Wayland desktop starts it, read back from the compositor (its tree of windows, a screenshot
# with grim) and compared pixel for pixel with the same screen on X11.
#   e2e_wayland.sh PROGRAM E2ETOOL OUTDIR
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1 x_tool=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out/x11"
source "$here/xsession.sh"
source "$here/waylandsession.sh"
command -v grim >/dev/null || fail "grim is missing: install the Debian package grim"

# The start screen on X11, as the X tests see it.
x_start "$out/x11"
x_launch "$out/x11/program.log" "$program"
x_settle start
"$x_tool" shot "$x_wid" "$out/x11-start.ppm" 2>/dev/null || fail "screenshot on X11"
x_close
[ "$x_rc" = 0 ] || fail "exit code $x_rc on X11"
x_cleanup
x_pids=()

w_start "$out"
w_stage "$program"
# What a Wayland desktop gives the programs it starts: no X display, no platform chosen. The
# client's side of the protocol is logged, for the close below.
w_launch "$out/program.log" env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client "$w_program"
x_log=$out/program.log

field() { awk -v f="$1" '$1 == f { sub(/^[^ ]+ /, ""); print }' <<<"$tree"; }

tree=""
for _ in $(seq 100); do
  kill -0 "$w_app" 2>/dev/null || fail "the program ended"
  tree=$(w_window) || fail "cannot read the compositor's tree"
  [ "$(field windows)" != 0 ] && [ "$(field surface)" != 0x0 ] && break
  sleep 0.2
done
echo "$tree" >"$out/window.txt"
[ "$(field windows)" = 1 ] || fail "expected one window on the compositor: $(tr '\n' ' ' <<<"$tree")"

# The desktop id names the window, the title is the program's, the shell is Wayland's own
# (XWayland is off), and sway floats it because its least and greatest sizes agree.
while read -r name expected; do
  [ "$(field "$name")" = "$expected" ] || fail "$name is '$(field "$name")', expected '$expected'"
  echo "ok: $name $expected"
done <<'TABLE'
app_id io.github.deroquiz
name Dero Рен
shell xdg_shell
type floating_con
surface 400x300
content 400x300
TABLE

# The start screen, once it is painted (a window before its first paint is one flat colour)
# and stops changing.
at=$(field at)
shot() { w_run grim -g "$at 400x300" -t ppm - >"$out/$1.ppm" || fail "grim"; }
shot start.prev
settled=0
for _ in $(seq 80); do
  sleep 0.25
  shot start
  if cmp -s "$out/start.ppm" "$out/start.prev.ppm" && QT_QPA_PLATFORM=offscreen "$x_tool" painted "$out/start.ppm"; then
    settled=1
    break
  fi
  mv "$out/start.ppm" "$out/start.prev.ppm"
done
[ "$settled" = 1 ] || fail "the window kept changing"
rm -f "$out/start.prev.ppm"

# Both are binary PPM images of 400x300 with a header of the same length: a byte that differs
# is a colour channel of a pixel that differs.
header=$(head -c 15 "$out/x11-start.ppm" | tr '\n' ' ')
[ "$header" = "P6 400 300 255 " ] || fail "unexpected X11 image header '$header'"
[ "$(head -c 15 "$out/start.ppm" | tr '\n' ' ')" = "$header" ] || fail "the Wayland shot is not a 400x300 image"
differ=$(cmp -l "$out/x11-start.ppm" "$out/start.ppm" | awk '{ print int(($1 - 16) / 3) }' | uniq | wc -l || true)
echo "start screen: $differ of 120000 pixels differ between Wayland and X11"
[ "$differ" = 0 ] || fail "the start screen on Wayland differs from X11 in $differ pixels"

# Asked by the compositor to grow, the window keeps its size.
w_run swaymsg '[app_id="io.github.deroquiz"] resize set 640 480' >/dev/null || fail "swaymsg resize"
sleep 1 # time for the program to answer the request with a frame of its own
tree=$(w_window) || fail "cannot read the compositor's tree"
[ "$(field surface)" = 400x300 ] || fail "the window took a new size: $(field surface)"
echo "ok: still 400x300 when asked for 640x480"

# Closed by the compositor, as a title bar's close button would, the program ends cleanly.
w_run swaymsg '[app_id="io.github.deroquiz"] kill' >/dev/null || fail "swaymsg kill"
for _ in $(seq 100); do kill -0 "$w_app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$w_app" 2>/dev/null && fail "the program did not end when its window was closed"
rc=0
wait "$w_app" || rc=$?
[ "$rc" = 0 ] || fail "exit code $rc"
# Qt's Wayland client before 6.5 can abort while it takes a window down, so there the close
# ends the program with its window still up: the program asks the compositor to destroy none.
# awk reads ldd's whole list: leaving early would end ldd on a broken pipe, which pipefail turns
# into a silent end of the test.
qt=$(ldd "$program" | awk '$1 ~ /^libQt6Core/ && !found { print $3; found = 1 }')
qt=$(readlink -f "$qt")
qt=${qt##*.so.}
[ -n "$qt" ] || fail "cannot tell the program's Qt version"
if dpkg --compare-versions "$qt" lt 6.5; then
  destroyed=$(grep -cE -- '-> xdg_toplevel@[0-9]+\.destroy\(\)' "$out/program.log" || true)
  [ "$destroyed" = 0 ] || fail "on Qt $qt the close destroyed the window ($destroyed times)"
  echo "ok: on Qt $qt the close destroyed no window"
fi
echo "e2e wayland: all checks passed"
