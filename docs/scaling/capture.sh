#!/usr/bin/env bash
# Shows the quiz's start screen as GNOME shows it at a fractional scale, and writes down what
# the screen holds: mutter runs nested in Xvfb with a dummy monitor at the scale, its monitor
# framebuffer scaled (the experimental feature GNOME turns on for 125-175%), and the screen is
# read through mutter's own screencast, which gives the monitor's framebuffer at its device
# pixels. (Xvfb's copy of the nested output is the logical size, already shrunk back, so it
# cannot tell a sharp window from a blurred one.)
#   capture.sh PROGRAM SCALE PLATFORM OUTDIR [FEATURE...]
#     SCALE     the monitor's scale: 1, 1.25, 1.5, 1.75
#     PLATFORM  xcb (where the program goes by itself under GNOME: XWayland) or wayland
#               (the same program forced with QT_QPA_PLATFORM=wayland)
#     FEATURE   further experimental features of mutter's, such as xwayland-native-scaling
#     XFT_DPI   (in the environment) the Xft.dpi that GNOME's settings daemon would set on
#               XWayland (96 times mutter's X11 scale, geometry.txt's x11_ui_scale); mutter
#               alone sets none
#     OUTDIR    gets screen.png (the whole framebuffer), empty.png (the desktop before the
#               window), geometry.txt (what is known of the window) and the logs
# Needs mutter, xwayland, xvfb, x11-utils, xdotool, pipewire, wireplumber,
# gstreamer1.0-pipewire, gstreamer1.0-tools, python3-gi. Run it under tests/e2e/scoped.sh:
# it ends what it started by process id, and that ends whatever the session bus left.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1") scale=$2 platform=$3 out=$4
shift 4
features="'scale-monitor-framebuffer'"
for f in "$@"; do features+=", '$f'"; done
# Divisible by 1.25, 1.5 and 1.75, so that every logical size is whole: 840x672, 700x560,
# 600x480 logical pixels.
mode=1050x840
rm -rf "$out"
mkdir -p "$out/home/.config" "$out/run"
chmod 700 "$out/run"
out=$(realpath "$out")

pids=()
cleanup() {
  local p
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    p=${pids[i]}
    # The compositor runs as a process group of its own: what its bus started ends with it.
    kill -TERM -- "-$p" 2>/dev/null || kill -TERM "$p" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 -- "-$p" 2>/dev/null || kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
  done
  wait 2>/dev/null || true
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$out/display" >"$out/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || fail "Xvfb did not start"
host=:$(cat "$out/display")

# The session: its bus, its settings (in a home of its own), PipeWire for the screencast, and
# mutter, which starts a script that writes down the environment it gives its clients.
cat >"$out/session.sh" <<SESSION
#!/bin/sh
env >"$out/session.env.part" && mv "$out/session.env.part" "$out/session.env"
exec tail -f /dev/null
SESSION
cat >"$out/compositor.sh" <<COMPOSITOR
#!/bin/sh
gsettings set org.gnome.mutter experimental-features "[$features]"
pipewire >"$out/pipewire.log" 2>&1 &
# WirePlumber gives up when PipeWire is not listening yet.
for _ in \$(seq 100); do [ -S "$out/run/pipewire-0" ] && break; sleep 0.1; done
wireplumber >"$out/wireplumber.log" 2>&1 &
exec mutter --nested --wayland --wayland-display=wayland-scaled -- "$out/session.sh"
COMPOSITOR
chmod 755 "$out/session.sh" "$out/compositor.sh"
setsid env DISPLAY="$host" HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/run" \
  XDG_SESSION_TYPE=wayland MUTTER_DEBUG_DUMMY_MODE_SPECS=$mode MUTTER_DEBUG_DUMMY_MONITOR_SCALES="$scale" \
  dbus-run-session -- "$out/compositor.sh" >"$out/compositor.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do [ -s "$out/session.env" ] && break; sleep 0.1; done
[ -s "$out/session.env" ] || fail "mutter did not start: $(tail -n 5 "$out/compositor.log")"
var() { awk -F= -v n="$1" '$1 == n { sub(/^[^=]*=/, ""); print; exit }' "$out/session.env"; }
session=(HOME="$out/home" PATH="$PATH" LANG=C.UTF-8 XDG_RUNTIME_DIR="$out/run" XDG_SESSION_TYPE=wayland
  XDG_CURRENT_DESKTOP=GNOME WAYLAND_DISPLAY="$(var WAYLAND_DISPLAY)" DISPLAY="$(var DISPLAY)"
  XAUTHORITY="$(var XAUTHORITY)" DBUS_SESSION_BUS_ADDRESS="$(var DBUS_SESSION_BUS_ADDRESS)")
[ -n "${DEROQUIZ_TEST_SCOPES:-}" ] && session+=(DEROQUIZ_TEST_SCOPES="$DEROQUIZ_TEST_SCOPES")
on_session() { env -i "${session[@]}" "$@"; }

# One frame of the monitor, read until two in a row agree (a window still drawing its first
# frames is not taken). A frame that did not come is one more try.
one_cast() { on_session /usr/bin/python3 "$here/screencast.py" "$1" 2>>"$out/screencast.log"; }
cast() { # NAME
  local _
  rm -f "$out/$1.png" "$out/$1.prev.png"
  for _ in $(seq 20); do
    [ -s "$out/$1.png" ] && mv "$out/$1.png" "$out/$1.prev.png"
    one_cast "$out/$1.png" || continue
    [ -s "$out/$1.prev.png" ] && cmp -s "$out/$1.png" "$out/$1.prev.png" && { rm "$out/$1.prev.png"; return 0; }
  done
  return 1
}
cast empty || fail "no screencast of the empty desktop: $(tail -n 5 "$out/screencast.log")"

if [ -n "${XFT_DPI:-}" ]; then
  echo "Xft.dpi: $XFT_DPI" | on_session xrdb -merge || fail "xrdb could not set Xft.dpi"
fi

# The program, with Wayland's protocol traced: it tells which scale mutter offered and which
# the program drew at.
if [ "$platform" = wayland ]; then
  on_session QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program" >"$out/program.log" 2>&1 &
else
  on_session "$program" >"$out/program.log" 2>&1 &
fi
app=$!
pids+=("$app")
# The window: an X window on mutter's XWayland, or, natively, whatever appears on the screen.
wid=""
for _ in $(seq 150); do
  kill -0 "$app" 2>/dev/null || fail "the program ended: $(tail -n 3 "$out/program.log")"
  if [ "$platform" = xcb ]; then
    wid=$(on_session xdotool search --onlyvisible --class deroquiz 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
  else
    one_cast "$out/probe.png" && ! cmp -s "$out/probe.png" "$out/empty.png" && break
  fi
  sleep 0.2
done
rm -f "$out/probe.png"
[ "$platform" = wayland ] || [ -n "$wid" ] || fail "no X window"
sleep 1 # mutter frames the window and places it
cast screen || fail "the screen did not settle"

{
  echo "scale $scale"
  echo "features $features"
  echo "mutter $(mutter --version | head -n 1)"
  echo "platform $platform"
  echo "framebuffer $(file -b "$out/screen.png" 2>/dev/null | grep -o '[0-9]* x [0-9]*' | tr -d ' ')"
  echo "qt $(dpkg-query -W -f='${Version}' libqt6gui6 2>/dev/null)"
  # The scale mutter (47 and later) gives X11 programs, from which GNOME's settings daemon
  # sets Xft.dpi; mutter alone sets none.
  echo "x11_ui_scale $(on_session gdbus call --session --dest org.gnome.Mutter.X11 --object-path /org/gnome/Mutter/X11 \
    --method org.freedesktop.DBus.Properties.Get org.gnome.Mutter.X11 UiScalingFactor 2>/dev/null | tr -dc '0-9' || true)"
  # XWayland's screen: the logical size, or the device pixels where XWayland scales natively.
  echo "xroot $(on_session xwininfo -root | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')"
  if [ -n "$wid" ]; then
    info=$(on_session xwininfo -id "$wid")
    echo "client $(awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /^  Width:/ {w=$2} /^  Height:/ {h=$2}
      END {print x, y, w, h}' <<<"$info")"
    echo "frame $(on_session xprop -id "$wid" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')"
    on_session xprop -id "$wid" WM_NORMAL_HINTS | sed -n 's/^[[:space:]]*program specified \(.*\)$/hint \1/p'
    on_session xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.* = /actions /p'
    on_session xprop -root RESOURCE_MANAGER | grep -o 'Xft.dpi:[^0-9]*[0-9]*' | sed 's/^/xresources /' || true
  else
    # The last of each: the scale mutter offered (whole, and in 120ths where it offers a
    # fractional one), the scale the program drew at, and its last buffer and surface sizes.
    last() { grep -oE "$1" "$out/program.log" | tail -n 1 | sed 's/^[^(]*(//; s/)$//; s/new id [^,]*, //' || true; }
    echo "wl_output_scale $(last 'wl_output[@#][0-9]+\.scale\([0-9]+\)')"
    echo "fractional_scale $(last 'preferred_scale\([0-9]+\)')"
    echo "buffer_scale $(last 'set_buffer_scale\([0-9]+\)')"
    echo "buffer $(last 'create_buffer\([^)]*\)' | awk -F', ' '{ print $2 "x" $3 }')"
    echo "viewport $(last 'set_destination\([^)]*\)' | sed 's/, /x/')"
  fi
} >"$out/geometry.txt"
kill -TERM "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
