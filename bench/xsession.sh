#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (Xvfb), inside a session bus, optionally under
# a window manager: openbox, or the one --wm=NAME names (openbox, mutter, kwin, xfwm4), started as
# the desktop tests start it.
#   xsession.sh [--wm | --wm=NAME] COMMAND [ARGUMENTS...]
# The display is one Xvfb picks itself (-displayfd), so runs beside other tests never clash; it
# is large enough for the quiz's centred window and the floor's in a corner not to overlap.
set -euo pipefail
if [ -z "${BENCH_IN_SESSION:-}" ]; then
  BENCH_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
wm=()
case "${1:-}" in
  --wm | --wm=openbox) wm=(openbox); shift ;;
  --wm=mutter) wm=(mutter --x11 --replace); shift ;;
  --wm=kwin) wm=(kwin_x11); shift ;;
  --wm=xfwm4) wm=(xfwm4); shift ;;
  --wm=*) echo "xsession: no window manager ${1#--wm=} (openbox, mutter, kwin, xfwm4)" >&2; exit 2 ;;
esac
[ $# -gt 0 ] || { echo "usage: xsession.sh [--wm | --wm=NAME] COMMAND [ARGUMENTS...]" >&2; exit 2; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "xsession: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
# A desktop session has a private runtime folder; Qt warns on every start without one.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

if [ ${#wm[@]} -gt 0 ]; then
  # Services the bus starts for the manager (KWin's kglobalaccel) must find the display.
  dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR 2>/dev/null || true
  XDG_SESSION_TYPE=x11 "${wm[@]}" >"$work/wm.log" 2>&1 &
  pids+=($!)
  wm_ready() { local out; out=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true); [[ $out == *"window id"* ]]; }
  for _ in $(seq 100); do wm_ready && break; sleep 0.1; done
  wm_ready || { echo "xsession: ${wm[0]} did not start" >&2; cat "$work/wm.log" >&2; exit 1; }
  # A manager announces itself before it has finished starting (openbox does); a window mapped
  # in that instant can be left unmanaged, so give it a moment.
  sleep 1
fi

rc=0
"$@" || rc=$?
exit "$rc"
