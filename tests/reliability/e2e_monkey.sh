#!/usr/bin/env bash
# Random real X input to the real program under a real window manager, with minimising and
# restoring along the way; the program must keep answering and end with exit code 0.
#   e2e_monkey.sh PROGRAM E2ETOOL OUTDIR
# Environment: DEROQUIZ_E2E_EVENTS (default 3000), DEROQUIZ_E2E_SEED (default 1).
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1 x_tool=$2 out=$3
events=${DEROQUIZ_E2E_EVENTS:-3000}
seed=${DEROQUIZ_E2E_SEED:-1}
rm -rf "$out" && mkdir -p "$out"
source "$(dirname "$0")/../e2e/xsession.sh"
echo "seed $seed, $events events; replay with DEROQUIZ_E2E_SEED=$seed"

x_start "$out"
x_launch "$out/program.log" "$program"

# The events as xdotool commands, about a hundred to a line after the count so far, from a
# seeded generator. Clicks and
# presses land only in the client area (a click on the title bar or the desktop would be the
# window manager's), mostly on and around the clickable labels; plain moves go anywhere on
# the screen. A press may be dragged out of the window before its release.
generate() {
  awk -v seed="$seed" -v n="$events" -v left="$x_left" -v top="$x_top" '
    function r(lo, hi) { return lo + int(rand() * (hi - lo + 1)) }
    function inside(   k) {
      if (rand() < 0.6) {
        k = r(1, 5)
        return (left + r(lx[k] - 2, lx[k] + lw[k] + 2)) " " (top + r(ly[k] - 2, ly[k] + lh[k] + 2))
      }
      return (left + r(0, 399)) " " (top + r(0, 299))
    }
    function outside(   x, y) {
      do { x = r(0, 1023); y = r(0, 767) } while (x >= left - 8 && x <= left + 408 && y >= top - 40 && y <= top + 308)
      return x " " y
    }
    function button() { return rand() < 0.6 ? 1 : (rand() < 0.5 ? 2 : 3) }
    function emit(cmd, count) { line = line " " cmd; done += count; if (done - flushed >= 100) flush() }
    function flush() { if (line != "") print done "\t" substr(line, 2); line = ""; flushed = done }
    BEGIN {
      srand(seed)
      # StartBut, lAns1, lAns2, lAns3, Label1: left, top, width, height in the client area.
      split("56 16 16 16 24", lx); split("144 96 152 208 248", ly)
      split("137 369 369 369 181", lw); split("33 13 13 13 20", lh)
      while (done < n) {
        p = rand()
        if (p < 0.35) emit("mousemove " inside(), 1)
        else if (p < 0.50) emit("mousemove " outside(), 1)
        else if (p < 0.75) emit("mousemove " inside() " click " button(), 2)
        else if (p < 0.83) emit("mousemove " inside() " click --repeat 2 --delay " r(30, 120) " " button(), 2)
        else if (p < 0.99) {
          b = button(); cmd = "mousemove " inside() " mousedown " b
          k = r(1, 3)
          for (i = 0; i < k; i++) cmd = cmd " mousemove " (rand() < 0.3 ? outside() : inside())
          emit(cmd " mouseup " b, k + 3)
        } else emit("sleep 0.0" r(2, 9), 0)
        if (done >= n) break
      }
      flush()
    }'
}

# Minimised and restored, the window must be drawn anew by the program: the server keeps no
# copy of it, so a program that no longer answers would leave it blank.
minimise_and_restore() {
  local how=$1 _
  xdotool mousemove 1020 760 # off the window: no label is lit
  x_settle "before-$how"
  xdotool windowminimize "$x_wid"
  for _ in $(seq 50); do [ "$(x_map_state)" = IsUnMapped ] && break; sleep 0.1; done
  [ "$(x_map_state)" = IsUnMapped ] || fail "the window was not minimised"
  if [ "$how" = activate ]; then xdotool windowactivate "$x_wid"; else xdotool windowmap "$x_wid"; fi
  for _ in $(seq 50); do [ "$(x_map_state)" = IsViewable ] && break; sleep 0.1; done
  [ "$(x_map_state)" = IsViewable ] || fail "the window was not restored ($how)"
  x_alive "after being restored ($how)"
  x_settle "after-$how" 30
  local d
  x_diff "after-$how" "before-$how"
  d=$x_d
  echo "restored by $how: differs from before by $d"
  awk -v d="$d" 'BEGIN { exit !(d < 0.001) }' || fail "the window was not drawn again after being restored ($how)"
  x_origin
}

restores=0 checked=0
while IFS=$'\t' read -r sent line; do
  # shellcheck disable=SC2086 # the line is a list of xdotool commands and their arguments
  xdotool $line || fail "xdotool failed on: $line"
  if [ $((sent / 250)) -gt "$checked" ]; then
    checked=$((sent / 250))
    x_alive "after $sent events"
    [ "$(x_map_state)" = IsViewable ] || fail "the window is not viewable after $sent events"
    x_shot "shot-$sent" || fail "no screenshot after $sent events"
    if [ $((checked % 2)) = 0 ]; then
      if [ $((restores % 2)) = 0 ]; then minimise_and_restore activate; else minimise_and_restore map; fi
      restores=$((restores + 1))
    fi
  fi
done < <(generate)
x_alive "at the end of the input"
minimise_and_restore map
x_close 20
[ "$x_rc" = 0 ] || fail "exit code $x_rc after alt+F4"
echo "e2e monkey: $events events, $((restores + 1)) minimise/restore rounds, exit code 0: all checks passed"
