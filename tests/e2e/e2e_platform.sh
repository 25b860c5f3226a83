#!/usr/bin/env bash
# End to end: which of Qt's platforms the real program takes on a Wayland desktop, started as
# the desktop starts it. Where the compositor draws no title bars (Weston; GNOME's mutter,
# nested on Xvfb or headless) and its XWayland takes the program, the program is on X11 and the
# desktop frames it, without maximise under mutter; where the compositor decorates (sway) it
# stays on Wayland; so it does where XWayland refuses it, and wherever the user chose a platform.
#   e2e_platform.sh PROGRAM E2ETOOL OUTDIR
# A compositor that is not installed is reported and its cases skipped.
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1 x_tool=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
source "$here/xsession.sh"
source "$here/waylandsession.sh"

# The platform plugins the program has loaded, once its window is up: "xcb" or "wayland" for
# the one alone, "wayland,xcb" where Qt tried Wayland and fell back. Qt 6.11 names its wayland
# plugin libqwayland.so, Qt before it libqwayland-generic.so.
# The program runs inside a session bus of its own, as the child of dbus-run-session ($1).
plugins_of() {
  local launcher=$1 pid="" _
  for _ in $(seq 100); do
    pid=$(pgrep -P "$launcher" -x deroquiz | head -n 1 || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || fail "the program did not start"
  # A window has been created once Qt has loaded its JPEG decoder for the first picture.
  for _ in $(seq 100); do
    grep -q libqjpeg.so "/proc/$pid/maps" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    sleep 0.1
  done
  grep -oE 'libq(xcb|wayland(-generic)?)\.so' "/proc/$pid/maps" | sort -u |
    sed -E 's/libq(xcb|wayland)(-generic)?\.so/\1/' | sort | paste -sd,
}

expect_platform() {
  local what=$1 launcher=$2 expected=$3 found
  found=$(plugins_of "$launcher")
  [ "$found" = "$expected" ] || fail "$what: the program is on '$found', expected '$expected'"
  echo "ok: $what: $expected"
}

# Starts CMD in the background in a process group of its own, with only the environment given
# before it (and the sanitizers' settings, and the test's scope); launched is its pid.
launch() {
  local log=$1 keep=() name
  shift
  while IFS= read -r name; do keep+=("$name=${!name}"); done < <(compgen -e | grep -E '^(ASAN_|UBSAN_|LSAN_|DEROQUIZ_TEST_SCOPES$)')
  setsid env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="${HOME:-/root}" LANG="${LANG:-C.UTF-8}" "${keep[@]}" \
    "$@" >"$log" 2>&1 &
  launched=$!
  w_pids+=("$launched")
}

stop() {
  kill -TERM -- "-$1" 2>/dev/null || true
  for _ in $(seq 50); do w_group_runs "$1" || return 0; sleep 0.1; done
  kill -KILL -- "-$1" 2>/dev/null || true
}

mkdir -p "$out/x11"
x_start "$out/x11"
host_display=$DISPLAY

# sway draws the title bars: native Wayland, even with an X display at hand.
w_start "$out"
w_stage "$program"
w_launch "$out/sway-program.log" env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland DISPLAY="$host_display" \
  "$w_program"
expect_platform "sway, an X display reachable" "$w_app" wayland
[ -z "$(xdotool search --class deroquiz 2>/dev/null || true)" ] || fail "sway: a window appeared on X11"
stop "$w_app"

base=$w_base
# Weston draws no title bars either, and starts its XWayland for the first X client.
if command -v weston >/dev/null; then
  mkdir -m 700 "$base/weston"
  launch "$out/weston.log" XDG_RUNTIME_DIR="$base/weston" \
    weston --backend=headless-backend.so --xwayland --socket=wayland-weston --width=1024 --height=768
  weston=$launched
  wx=""
  for _ in $(seq 100); do
    wx=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$out/weston.log" | head -n 1)
    [ -n "$wx" ] && [ -S "$base/weston/wayland-weston" ] && break
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$wx" ] || fail "weston did not start with XWayland: $(tail -n 5 "$out/weston.log")"
  launch "$out/weston-program.log" XDG_RUNTIME_DIR="$base/weston" WAYLAND_DISPLAY=wayland-weston DISPLAY="$wx" \
    XDG_SESSION_TYPE=wayland dbus-run-session -- "$program"
  expect_platform "weston with XWayland" "$launched" xcb
  DISPLAY=$wx x_find_window 20 || fail "weston: no X11 window"
  stop "$launched"
  stop "$weston"
else
  echo "skip: weston is not installed"
fi

# GNOME's mutter, nested in a window on Xvfb (headless from mutter 50 on), with XWayland, as a
# GNOME session starts it.
if command -v mutter >/dev/null; then
  mkdir -m 700 "$base/mutter"
  # The session's environment, as mutter gives it to the programs it starts. The script then
  # stays until mutter ends, since mutter ends with the program it started.
  cat >"$base/mutter-session.sh" <<'SESSION'
#!/bin/sh
env | grep -E '^(DISPLAY|XAUTHORITY|WAYLAND_DISPLAY)=' >"$1.part" && mv "$1.part" "$1"
exec tail -s 0.2 --pid="$PPID" -f /dev/null
SESSION
  chmod 755 "$base/mutter-session.sh"
  # mutter 50 has no nested mode; headless, on a virtual monitor, it runs its XWayland alike.
  mutter_how=(--nested)
  grep -qE -- '^ *--nested( |$)' <<<"$(mutter --help 2>&1)" || mutter_how=(--headless --virtual-monitor 1024x768)
  launch "$out/mutter.log" DISPLAY="$host_display" XDG_RUNTIME_DIR="$base/mutter" XDG_SESSION_TYPE=wayland \
    dbus-run-session -- mutter "${mutter_how[@]}" --wayland --wayland-display=wayland-mutter -- "$base/mutter-session.sh" \
    "$base/mutter.env"
  mutter=$launched
  for _ in $(seq 200); do
    [ -s "$base/mutter.env" ] && break
    kill -0 "$mutter" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$base/mutter.env" ] || fail "mutter did not start: $(tail -n 5 "$out/mutter.log")"
  mx=$(sed -n 's/^DISPLAY=//p' "$base/mutter.env")
  mauth=$(sed -n 's/^XAUTHORITY=//p' "$base/mutter.env")
  session=(XDG_RUNTIME_DIR="$base/mutter" WAYLAND_DISPLAY=wayland-mutter DISPLAY="$mx" XDG_SESSION_TYPE=wayland
    XDG_CURRENT_DESKTOP=GNOME)

  launch "$out/mutter-program.log" "${session[@]}" XAUTHORITY="$mauth" dbus-run-session -- "$program"
  app=$launched
  expect_platform "mutter with XWayland" "$app" xcb
  export XAUTHORITY=$mauth
  DISPLAY=$mx x_find_window 20 --onlyvisible || fail "mutter: no X11 window"
  wid=$(head -n 1 <<<"$x_found")
  # mutter frames it as an X11 window: no maximise, no resize, and centred on its output.
  for _ in $(seq 100); do
    DISPLAY=$mx xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS _NET_FRAME_EXTENTS | grep -q 'not found' || break
    sleep 0.1
  done
  props=$(DISPLAY=$mx xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS _NET_FRAME_EXTENTS)
  echo "$props" >"$out/mutter-xprop.txt"
  grep -q '_NET_WM_ACTION_CLOSE' <<<"$props" || fail "mutter: no close action: $props"
  if grep -qE 'MAXIMIZE|RESIZE' <<<"$props"; then fail "mutter: the window can be maximised or resized"; fi
  echo "ok: mutter: close, no maximise or resize"
  IFS=', ' read -r fl fr ft fb <<<"$(sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' <<<"$props")"
  info=$(DISPLAY=$mx xwininfo -id "$wid")
  root=$(DISPLAY=$mx xwininfo -root)
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  sw=$(awk '/^  Width:/ {print $2}' <<<"$root")
  sh=$(awk '/^  Height:/ {print $2}' <<<"$root")
  dx=$((2 * (x - fl) + fl + 400 + fr - sw)); dy=$((2 * (y - ft) + ft + 300 + fb - sh))
  [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] ||
    fail "mutter: not centred on its ${sw}x$sh output: client at $x,$y, frame $fl,$fr,$ft,$fb"
  echo "ok: mutter: centred, frame included, on its ${sw}x$sh output"
  if [ "${mutter_how[0]}" = --nested ]; then
    sleep 1
    "$x_tool" shot "$(xwininfo -root | awk '/Window id:/ {print $4}')" "$out/mutter.png" 2>/dev/null ||
      echo "note: no screenshot of the nested mutter"
  fi
  unset XAUTHORITY
  stop "$app"

  # Without the authority file XWayland refuses the program, which stays on Wayland.
  launch "$out/mutter-noauth.log" "${session[@]}" dbus-run-session -- "$program"
  expect_platform "mutter, XWayland refusing" "$launched" wayland
  stop "$launched"

  # The user's choice wins.
  launch "$out/mutter-chosen.log" "${session[@]}" XAUTHORITY="$mauth" QT_QPA_PLATFORM=wayland \
    dbus-run-session -- "$program"
  expect_platform "mutter, QT_QPA_PLATFORM=wayland" "$launched" wayland
  stop "$launched"
  stop "$mutter"
else
  echo "skip: mutter is not installed"
fi
echo "e2e platform: all checks passed"
