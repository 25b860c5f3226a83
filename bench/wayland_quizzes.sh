#!/usr/bin/env bash
# Whole quizzes of the real program on a Wayland desktop, started as that desktop starts its
# programs, each run from start to close: НАЧАТЬ, forty answers, the result screen, the close.
# It counts the runs that ended cleanly and those that aborted (Qt 6.4's Wayland client can
# abort as it takes a window down). The compositor runs nested on Xvfb, whose pointer reaches
# the program through it.
#   wayland_quizzes.sh kwin|sway PROGRAM E2ETOOL QUESTDUMP OUTDIR RUNS
# A file OUTDIR/stop made meanwhile ends the series after the run under way.
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
desktop=$1 program=$2 x_tool=$3 questdump=$4 out=$5 runs=$6
here=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
rm -rf "$out" && mkdir -p "$out/ref"
source "$here/xsession.sh"
source "$here/waylandsession.sh"

# The start screen on X11, by which the window is found on the screen; and the result screen
# for answers that are always the first, drawn offscreen.
x_out=$out/ref
x_start "$out/ref"
x_launch "$out/ref/program.log" "$program"
x_settle start
ref=$out/ref/start.png
x_close
x_cleanup
x_pids=()
right=$("$questdump" | cut -f6 | grep -c '^1$' || true)
QT_QPA_PLATFORM=offscreen "$x_tool" render "$right" "$out/expected.png" 2>/dev/null || fail "render $right"

x_out=$out
x_wm=()
x_screen=1280x1024x24
x_start "$out"
root_id=$(xwininfo -root | awk '/Window id:/ { print $4 }')

# The compositor starts this, which writes down the environment it gives its clients.
env_dump=$out/session-env.sh
cat >"$env_dump" <<DUMP
#!/bin/sh
env >"\$1.part" && mv "\$1.part" "\$1"
exec tail -s 0.5 --pid="\$2" -f /dev/null
DUMP
chmod 755 "$env_dump"

as_user=()
w_program=$program
session_file=$out/session.env
case $desktop in
  kwin)
    mkdir -m 700 "$out/run" "$out/kwin"
    # Debian 12's kwin_wayland carries a file capability that this sandbox refuses to grant;
    # a copy without it runs.
    cp "$(command -v kwin_wayland)" "$out/kwin/kwin_wayland"
    setsid env XDG_RUNTIME_DIR="$out/run" XDG_SESSION_TYPE=wayland dbus-run-session -- \
      "$out/kwin/kwin_wayland" --x11-display "$DISPLAY" --width 1024 --height 768 --xwayland \
      --socket wayland-deroquiz --no-lockscreen "$env_dump $out/session.env $$" >"$out/compositor.log" 2>&1 &
    w_pids+=("$!")
    current_desktop=KDE
    ;;
  sway)
    # sway refuses to run as root: it and its programs run as the tests' user.
    as_user=(setpriv --reuid="$w_user" --regid="$w_user" --init-groups)
    [ "$(id -u)" = 0 ] && w_ensure_user
    [ "$(id -u)" = 0 ] || as_user=()
    w_base=$(mktemp -d /tmp/deroquiz-quizzes.XXXXXX)
    chmod 755 "$w_base" "$out"
    mkdir -m 700 "$w_base/run" "$w_base/home" "$w_base/env"
    [ "$(id -u)" = 0 ] && chown "$w_user:" "$w_base/run" "$w_base/home" "$w_base/env"
    session_file=$w_base/env/session.env
    cp "$env_dump" "$w_base/session-env.sh"
    # A copy its user can reach wherever the build tree is; the program is self-contained.
    mkdir "$w_base/bin"
    cp "$program" "$w_base/bin/" && chmod 755 "$w_base/bin/$(basename "$program")"
    w_program=$w_base/bin/$(basename "$program")
    cat >"$w_base/sway.config" <<CONFIG
xwayland enable
output * mode 1024x768 position 0 0
exec $w_base/session-env.sh $w_base/env/session.env $$
CONFIG
    setsid "${as_user[@]}" env -i HOME="$w_base/home" XDG_RUNTIME_DIR="$w_base/run" PATH=/usr/bin:/bin \
      LANG="${LANG:-C.UTF-8}" DISPLAY="$DISPLAY" XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway \
      WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
      dbus-run-session -- sway --config "$w_base/sway.config" >"$out/compositor.log" 2>&1 &
    w_pids+=("$!")
    current_desktop=sway
    ;;
  *) fail "unknown desktop '$desktop'" ;;
esac
for _ in $(seq 300); do [ -s "$session_file" ] && break; sleep 0.1; done
[ -s "$session_file" ] || { tail -n 20 "$out/compositor.log"; fail "$desktop did not start a program"; }
mapfile -t session_env < <(grep -E '^(HOME|PATH|LANG|DISPLAY|XAUTHORITY|WAYLAND_DISPLAY|XDG_[A-Z_]*|DBUS_SESSION_BUS_ADDRESS|SWAYSOCK)=' "$session_file")
session_env+=("XDG_CURRENT_DESKTOP=$current_desktop" XDG_SESSION_TYPE=wayland)
printf '%s\n' "${session_env[@]}" >"$out/program.env"

shot() { QT_QPA_PLATFORM=xcb "$x_tool" shot "$root_id" "$out/$1.png" 2>/dev/null; }

# One run: start, find the window, play, see the result screen, close. Prints its outcome.
one_run() {
  local n=$1 log=$out/run-$n.log app at cx cy _ i rc found=0 result=0 platform=""
  setsid "${as_user[@]}" env -i "${session_env[@]}" "$w_program" >"$log" 2>&1 &
  app=$!
  for i in $(seq 100); do
    shot screen || true
    # Where the last window was, first: the compositor places each one alike.
    if [ -n "$last_at" ] && [ "$i" -lt 20 ]; then
      read -r cx cy <<<"$last_at"
      if "$x_tool" crop "$out/screen.png" "$out/window.png" "$cx" "$cy" 400 300 2>/dev/null &&
        d=$("$x_tool" diff "$out/window.png" "$ref" 0 0 400 300 2>/dev/null) && [ -n "$d" ] &&
        awk -v d="$d" 'BEGIN { exit !(d < 0.01) }'; then
        at=$last_at found=1
        break
      fi
    elif at=$(QT_QPA_PLATFORM=offscreen "$x_tool" find "$out/screen.png" "$ref" 2>/dev/null); then
      found=1
      last_at=$at
      break
    fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.2
  done
  [ "$found" = 1 ] && echo "$at" >"$out/last_at"
  if [ "$found" = 0 ]; then
    kill -TERM "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    echo "run $n: no window"
    return
  fi
  read -r cx cy <<<"$at"
  # Qt's platform plugins the program has loaded.
  platform=$(grep -oE 'libq(xcb|wayland(-generic)?)\.so' "/proc/$app/maps" 2>/dev/null | sort -u |
    sed -E 's/libq(xcb|wayland)(-generic)?\.so/\1/' | paste -sd, || true)
  # НАЧАТЬ, then the first answer forty times, in one go; each click lands a little to the side
  # of the last, so that no two make a double click.
  local clicks=(mousemove $((cx + 70)) $((cy + 150)) click 1 sleep 0.3)
  for i in $(seq 0 39); do
    clicks+=(mousemove $((cx + 150 + (i % 4) * 50)) $((cy + 102)) click 1 sleep "${X_CLICK_PAUSE:-0.06}")
  done
  xdotool "${clicks[@]}"
  for _ in $(seq 60); do
    shot screen || continue
    "$x_tool" crop "$out/screen.png" "$out/window.png" "$cx" "$cy" 400 300 2>/dev/null || continue
    d=$("$x_tool" diff "$out/window.png" "$out/expected.png" 8 114 292 100 2>/dev/null) || continue
    if [ -n "$d" ] && awk -v d="$d" 'BEGIN { exit !(d < 0.01) }'; then
      result=1
      break
    fi
    sleep 0.25
  done
  case $desktop in
    sway) "${as_user[@]}" env -i "${session_env[@]}" swaymsg '[app_id="io.github.deroquiz"] kill' >/dev/null 2>&1 || true ;;
    kwin) xdotool key alt+F4 ;;
  esac
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then
    kill -TERM "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    echo "run $n: result=$result still running after the close"
    return
  fi
  rc=0
  wait "$app" || rc=$?
  if grep -q "wl_proxy_unref\|Assertion" "$log"; then
    echo "run $n: $platform result=$result ABORT rc=$rc"
  else
    echo "run $n: $platform result=$result rc=$rc"
  fi
}

last_at=""
done_runs=0
for n in $(seq "$runs"); do
  [ -e "$out/stop" ] && break
  done_runs=$n
  start=$(date +%s.%N)
  one_run "$n" >"$out/line"
  line=$(cat "$out/line")
  [ -s "$out/last_at" ] && last_at=$(cat "$out/last_at")
  echo "$line ($(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f s", b - a }'))" | tee -a "$out/runs.txt"
done
whole=$(grep -c 'result=1 rc=0 (' "$out/runs.txt" || true)
aborts=$(grep -c 'ABORT' "$out/runs.txt" || true)
echo "$desktop: $done_runs runs, $whole whole quizzes closed with exit code 0, $aborts aborted"
