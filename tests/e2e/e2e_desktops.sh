#!/usr/bin/env bash
# End to end on the desktops Debian ships: the real program started as that desktop's session
# starts a program, under the desktop's own window manager or compositor, driven by real X input
# on a virtual display and read back from the X server, the compositor or the screen. It prints
# one line a check, "DESKTOP | CHECK | MEASURED | PASS, FAIL or SKIP (why)", and fails if a check
# failed on a desktop that is checked (the reference compositor is only reported).
#   e2e_desktops.sh DESKTOP PROGRAM E2ETOOL OUTDIR
#   e2e_desktops.sh --list      the desktops of the table, one a line
# shellcheck disable=SC2034 # x_out, x_screen, x_wm and x_pids are read by xsession.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The desktops: the name, how the program meets the display (x11: an X window manager on Xvfb;
# nested: a Wayland compositor drawing into a window of Xvfb, which passes Xvfb's input on to
# its clients; headless: sway on its headless output; virtual, below, the GNOME row on a mutter
# without a nested mode), whether a failure fails the test, the XDG_CURRENT_DESKTOP its session
# sets, and the window manager or compositor.
desktops=$(
  cat <<'TABLE'
openbox         x11      check   -        openbox
mutter-x11      x11      check   GNOME    mutter --x11 --replace
kwin-x11        x11      check   KDE      kwin_x11
xfwm4           x11      check   XFCE     xfwm4
mutter-wayland  nested   check   GNOME    mutter --nested --wayland
kwin-wayland    nested   check   KDE      kwin_wayland --x11-display
weston          nested   report  -        weston --backend=x11-backend.so
sway            headless check   sway     sway
TABLE
)
if [ "${1:-}" = --list ]; then
  awk '{ print $1 }' <<<"$desktops"
  exit 0
fi
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
desktop=$1 program=$2 x_tool=$3 out=$4
row=$(awk -v d="$desktop" '$1 == d' <<<"$desktops")
[ -n "$row" ] || { echo "unknown desktop '$desktop'"; exit 2; }
read -r _ kind gate current_desktop wm <<<"$row"
read -r -a wm <<<"$(cut -d' ' -f5- <<<"$(tr -s ' ' <<<"$row")")"
# mutter 50 has dropped its X11 mode and its nested one (GNOME is Wayland only from then on):
# there GNOME on Wayland runs on mutter's headless backend instead (gnomesession.sh), and the
# X11 row, which no longer has a mutter to run, is skipped (exit code 77).
mutter_has() { grep -qE -- "^ *$1( |\$)" <<<"$(mutter --help 2>&1)"; }
if [ "${wm[0]}" = mutter ] && ! mutter_has "${wm[1]}"; then
  if [ "$desktop" = mutter-wayland ] && mutter_has --headless && mutter_has --virtual-monitor; then
    kind=virtual
  else
    echo "$desktop: skipped, this mutter has no ${wm[1]}"
    exit 77
  fi
fi
rm -rf "$out" && mkdir -p "$out/ref"
source "$here/xsession.sh"
source "$here/waylandsession.sh"
trap on_exit EXIT

# What the desktop entry names the program by: its file name on Wayland, its window class on X11.
app_id=io.github.deroquiz
wm_class=$(awk -F= '$1 == "StartupWMClass" { print $2 }' "$here/../../packaging/$app_id.desktop")

failures=0
report() {
  local check=$1 measured=$2 verdict=$3
  printf '%-15s | %-22s | %-40s | %s\n' "$desktop" "$check" "$measured" "$verdict"
  [[ $verdict == FAIL* ]] && failures=$((failures + 1))
  return 0
}
pass_if() { # CHECK MEASURED CONDITION...
  local check=$1 measured=$2
  shift 2
  if "$@"; then report "$check" "$measured" PASS; else report "$check" "$measured" FAIL; fi
}
skip() { report "$1" "-" "SKIP: $2"; }
abandon() { # a check the rest depends on failed: the remaining checks are skipped
  report "$1" "$2" "FAIL"
  finish
}
# The summary, and the exit code: 0 when every check passed; for a desktop that is only
# reported, CTest's skip code (77) whatever its checks found. A desktop that could not be
# started fails the run through fail, which exits before the summary's verdict.
finished=0
finish() {
  finished=1
  echo "$desktop: $failures failed"
  [ "$gate" = report ] && { echo "$desktop is reported only"; exit 77; }
  [ "$failures" = 0 ]
  exit
}
# However the script ends, it ends with a FAIL line and the summary. fail (xsession.sh) prints
# its own FAIL line; a command that failed under set -e is named here, with its line. Once the
# desktop is up, what ends the script is a finding, which a desktop only reported does not fail
# on.
set -E
last_error=""
desktop_up=0
trap 'last_error="line $LINENO: $BASH_COMMAND"' ERR
on_exit() {
  local rc=$?
  trap - ERR
  if [ "$finished" = 0 ] && [ "$rc" != 0 ]; then
    [ -n "$last_error" ] && report script "ended early, exit code $rc, at $last_error" FAIL
    echo "$desktop: $failures failed"
    if [ "$gate" = report ] && [ "$desktop_up" = 1 ]; then
      echo "$desktop is reported only"
      rc=77
    fi
  fi
  if declare -F g_stop >/dev/null; then g_stop; fi
  w_cleanup
  exit "$rc"
}

# --- the reference: the start screen under openbox, as the X tests see it -----------------
x_out=$out/ref
x_start "$out/ref"
x_launch "$out/ref/program.log" "$program"
x_settle start
ref=$out/ref/start.png
x_close
x_cleanup
x_pids=()
x_log=""

# --- the session -----------------------------------------------------------------------------
# The screen is larger than the nested compositors' outputs, so that all of a nested output
# lies on it.
x_out=$out
x_screen=1280x1024x24
s_left=0 s_top=0 s_width=1024 s_height=768 # the output the program is shown on, on Xvfb
screen_w=1280 screen_h=1024                # what a picture of the whole screen holds
session_env=()                             # what the session gives the programs it starts
env_of() { # FILE: the environment a session wrote there, one NAME=VALUE a line
  mapfile -t session_env < <(grep -E '^[A-Za-z_][A-Za-z0-9_]*=' "$1")
}
session_var() { printf '%s\n' "${session_env[@]}" | awk -F= -v n="$1" '$1 == n { sub(/^[^=]*=/, ""); print; exit }'; }
# To the session's environment, the desktop's name, and the toolkit's and the sanitizers'
# settings of the caller and the test's scope (scoped.sh), but never a platform.
add_caller_env() {
  local v
  [ "$current_desktop" != - ] && session_env+=("XDG_CURRENT_DESKTOP=$current_desktop")
  while IFS= read -r v; do session_env+=("$v"); done < <(env | grep -E '^(QT_[A-Z_]*|ASAN_|UBSAN_|LSAN_|DEROQUIZ_TEST_SCOPES=)' | grep -v '^QT_QPA_PLATFORM=')
}

# A compositor that can start a program starts this one, which writes down the environment
# the compositor gives its clients; the program is then started with that same environment.
# Given a command, it writes down its own and runs the command in it (a window manager).
# Without one it stays until the compositor ends, since a compositor that starts a program ends
# with it; the compositor's process is named in compositor.pid (KWin starts the program
# detached, so that it is not the program's parent).
env_dump=$out/session-env.sh
cat >"$env_dump" <<DUMP
#!/bin/sh
env >"\$1.part" && mv "\$1.part" "\$1"
shift
[ \$# -gt 0 ] && exec "\$@"
for _ in \$(seq 100); do
  [ -s "$out/compositor.pid" ] && exec tail -s 0.2 --pid="\$(cat "$out/compositor.pid")" -f /dev/null
  sleep 0.1
done
DUMP
chmod 755 "$env_dump"
wait_env() {
  local _
  for _ in $(seq 300); do [ -s "$out/session.env" ] && break; w_group_runs "$w_comp" || break; sleep 0.1; done
  [ -s "$out/session.env" ] || { tail -n 20 "$out/compositor.log" "$out/wm.log" 2>/dev/null; fail "$desktop did not start a program"; }
  env_of "$out/session.env"
}

# Xvfb alone; the compositor draws into a window of its own at the screen's top-left corner.
start_xvfb() {
  x_wm=()
  x_start "$out"
  mkdir -m 700 "$out/run"
  xdg_run=$out/run
}

# Each compositor runs in a process group of its own, inside a session bus of its own, so
# that what it starts, and what the bus starts for it, ends with the group.
start_compositor() {
  setsid env XDG_RUNTIME_DIR="$xdg_run" XDG_SESSION_TYPE=wayland dbus-run-session -- "$@" \
    >"$out/compositor.log" 2>&1 &
  w_comp=$!
  w_pids+=("$w_comp")
  echo "$w_comp" >"$out/compositor.pid"
}

case $kind in
  x11)
    # In a session bus of its own, as for the compositors below; the program joins it.
    x_wm=(setsid env XDG_SESSION_TYPE=x11 dbus-run-session -- "$env_dump" "$out/session.env" "${wm[@]}")
    x_start "$out"
    w_comp=$x_wm_pid
    w_pids+=("$w_comp")
    wait_env
    add_caller_env
    ;;
  nested)
    start_xvfb
    case $desktop in
      mutter-*)
        # mutter's nested output takes its size from this debugging variable.
        MUTTER_DEBUG_DUMMY_MODE_SPECS=${s_width}x$s_height start_compositor \
          "${wm[@]}" -- "$env_dump" "$out/session.env"
        ;;
      kwin-*)
        # Debian 12's kwin_wayland carries a file capability (to raise its limits) that this
        # sandbox refuses to grant; a copy without it runs, under that name only.
        mkdir -p "$out/kwin"
        cp "$(command -v kwin_wayland)" "$out/kwin/kwin_wayland"
        start_compositor "$out/kwin/kwin_wayland" --x11-display "$DISPLAY" --width "$s_width" --height "$s_height" \
          --xwayland --socket wayland-deroquiz --no-lockscreen "$env_dump $out/session.env"
        ;;
      weston)
        # weston starts no program itself: its sockets are named in its log.
        start_compositor "${wm[@]}" --width="$s_width" --height="$s_height" --socket=wayland-deroquiz \
          --xwayland --idle-time=0
        for _ in $(seq 300); do
          grep -q 'xserver listening on display' "$out/compositor.log" 2>/dev/null &&
            [ -S "$xdg_run/wayland-deroquiz" ] && break
          w_group_runs "$w_comp" || break
          sleep 0.1
        done
        xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$out/compositor.log" | head -n 1)
        [ -n "$xdisplay" ] || { tail -n 20 "$out/compositor.log"; fail "weston did not start"; }
        printf '%s\n' "WAYLAND_DISPLAY=wayland-deroquiz" "DISPLAY=$xdisplay" "XDG_RUNTIME_DIR=$xdg_run" \
          XDG_SESSION_TYPE=wayland >"$out/session.env"
        env | grep -E '^(HOME|PATH|LANG|DBUS_SESSION_BUS_ADDRESS)=' >>"$out/session.env"
        ;;
    esac
    wait_env
    add_caller_env
    # The output's window on Xvfb.
    for _ in $(seq 100); do
      out_win=$(xwininfo -root -children | awk -v w="$s_width" -v h="$s_height" '$0 ~ (" " w "x" h "\\+") { print $1; exit }')
      [ -n "$out_win" ] && break
      sleep 0.1
    done
    [ -n "$out_win" ] || fail "no window of ${s_width}x$s_height for $desktop's output on Xvfb"
    info=$(xwininfo -id "$out_win")
    s_left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    s_top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    ;;
  virtual)
    # No Xvfb: the monitor is mutter's own, and so are the X display and the pictures.
    source "$here/gnomesession.sh"
    g_start "$out" "$s_width" "$s_height" "$env_dump" "$out/session.env"
    w_comp=$g_comp
    wait_env
    add_caller_env
    g_cast "${session_env[@]}"
    screen_w=$s_width screen_h=$s_height
    # Real input goes to XWayland, whose XTest mutter takes as its own input.
    DISPLAY=$(session_var DISPLAY) XAUTHORITY=$(session_var XAUTHORITY)
    export DISPLAY XAUTHORITY
    ;;
  headless)
    w_start "$out"
    w_stage "$program"
    program=$w_program
    ;;
esac
printf '%s\n' "${session_env[@]}" >"$out/program.env"

# --- the program -----------------------------------------------------------------------------
app=""
launch() {
  if [ "$kind" = headless ]; then
    w_launch "$out/program.log" env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=sway "$program"
    app=$w_app
  else
    setsid env -i "${session_env[@]}" "$program" >"$out/program.log" 2>&1 &
    app=$!
    w_pids+=("$app")
  fi
  x_log=$out/program.log
  find_window
}

# Runs a command on the display the program's X window is on (Xvfb, or the compositor's
# XWayland with its authority file).
on_pdisplay() { DISPLAY=$p_display XAUTHORITY=$p_xauth "$@"; }

# How the window is read: "x" (an X window: xprop and xwininfo), "kwin" (KWin's scripting),
# "sway" (its tree), or "screen" (found on the screen by its start screen's picture).
find_window() {
  local tries found=""
  mode="" wid=""
  p_display=$(session_var DISPLAY) p_xauth=$(session_var XAUTHORITY)
  for tries in $(seq 150); do
    kill -0 "$app" 2>/dev/null || abandon window "the program ended: $(tail -n 3 "$out/program.log" | tr '\n' ' ')"
    case $kind in
      headless)
        read_sway && [ "$w_count" -gt 0 ] && [ "$cw" -gt 0 ] && { mode=sway; break; } ;;
      *)
        if [ -n "$p_display" ]; then
          found=$(on_pdisplay xdotool search --onlyvisible --class "$wm_class" 2>/dev/null | head -n 1 || true)
          if [ -n "$found" ]; then wid=$found mode=x; break; fi
        fi
        if [ "$desktop" = kwin-wayland ] && read_kwin && [ "$k_count" -gt 0 ]; then mode=kwin; break; fi
        # A window that is not an X window is looked for on the screen once it has had time to
        # appear as one.
        if [ "$kind" = nested ] && [ "$desktop" != kwin-wayland ] && [ "$tries" -gt 25 ] && read_screen; then
          mode=screen
          break
        fi
        ;;
    esac
    sleep 0.2
  done
  [ -n "$mode" ] || abandon window "no window in 30 s"
  sleep 1 # the window manager frames it and tells it what it may do
  geometry || abandon window "the window is gone"
}

# Sets cx cy cw ch (the client area, in Xvfb's coordinates or the headless output's), ft fl fr
# (the frame's extents: top, left, right) and maxed (the window is maximised or full screen).
geometry() {
  case $mode in
    x)
      local info ext
      info=$(on_pdisplay xwininfo -id "$wid") || return 1
      cx=$((s_left + $(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")))
      cy=$((s_top + $(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")))
      cw=$(awk '/^  Width:/ {print $2}' <<<"$info")
      ch=$(awk '/^  Height:/ {print $2}' <<<"$info")
      ext=$(on_pdisplay xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
      IFS=, read -r fl fr ft fb <<<"${ext:-0,0,0,0}"
      maxed=no
      on_pdisplay xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -qE 'MAXIMIZED|FULLSCREEN' && maxed=yes
      ;;
    kwin)
      read_kwin || return 1
      ;;
    sway)
      read_sway || return 1
      ;;
    screen)
      read_screen || return 1
      ;;
  esac
  return 0
}

# KWin tells what it knows of a window through a script of its own, whose prints reach its log.
k_serial=0
kwin_script() { # JAVASCRIPT: runs it in KWin; its output lines go to $out/kwin.out
  k_serial=$((k_serial + 1))
  local file=$out/kwin-$k_serial.js bus
  bus=$(session_var DBUS_SESSION_BUS_ADDRESS)
  printf '%s\n' "$1" >"$file"
  local before
  before=$(grep -ac '^js: ' "$out/compositor.log" || true)
  DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript "string:$file" "string:deroquiz$k_serial" >/dev/null || return 1
  DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.start >/dev/null || return 1
  local _
  for _ in $(seq 30); do
    grep -aq "^js: end $k_serial\$" "$out/compositor.log" && break
    sleep 0.1
  done
  grep -a '^js: ' "$out/compositor.log" | tail -n +"$((before + 1))" | sed 's/^js: //' | { grep -v '^end ' || true; } >"$out/kwin.out"
  DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.unloadScript "string:deroquiz$k_serial" >/dev/null || true
}
# KWin 6 calls its windows by that name; KWin 5 called them clients.
kwin_window_js='var w = null, n = 0;
(workspace.windowList ? workspace.windowList() : workspace.clientList()).forEach(function (c) { if (c.resourceClass == "'$wm_class'" || c.desktopFileName == "'$app_id'") { w = c; n++; } });'
read_kwin() {
  kwin_script "$kwin_window_js
print(\"count \" + n);
if (w) {
  // The buffer is the client area: KWin draws the title bar, the program no shadow.
  var f = w.frameGeometry, g = w.bufferGeometry;
  print(\"caption \" + w.caption);
  print(\"class \" + w.resourceClass);
  print(\"desktopfile \" + w.desktopFileName);
  print(\"client \" + g.x + \" \" + g.y + \" \" + g.width + \" \" + g.height);
  print(\"frame \" + f.x + \" \" + f.y + \" \" + f.width + \" \" + f.height);
  print(\"flags \" + w.maximizable + \" \" + w.resizeable + \" \" + w.minimized + \" \" + w.fullScreen);
  print(\"wayland \" + w.wayland);
}
print(\"end $((k_serial + 1))\");" || return 1
  k_count=$(awk '$1 == "count" { print $2 }' "$out/kwin.out")
  k_count=${k_count:-0}
  [ "$k_count" -gt 0 ] || return 0
  local fx fy fw
  read -r cx cy cw ch < <(awk '$1 == "client" { print $2, $3, $4, $5 }' "$out/kwin.out")
  read -r fx fy fw _ < <(awk '$1 == "frame" { print $2, $3, $4, $5 }' "$out/kwin.out")
  read -r k_maximizable k_resizeable k_minimized k_full < <(awk '$1 == "flags" { print $2, $3, $4, $5 }' "$out/kwin.out")
  cx=$((s_left + cx)) cy=$((s_top + cy)) fx=$((s_left + fx)) fy=$((s_top + fy))
  ft=$((cy - fy)) fl=$((cx - fx)) fr=$((fx + fw - cx - cw))
  maxed=no
  [ "$k_full" = true ] && maxed=yes
  return 0
}
kwin_field() { awk -v f="$1" '$1 == f { sub(/^[^ ]+ /, ""); print; exit }' "$out/kwin.out"; }

read_sway() {
  w_window >"$out/sway.out" || return 1
  w_count=$(sway_field windows)
  # The client area: where the content sits, at the surface's own size.
  read -r cx cy cw ch < <(awk '$1 == "at" { split($2, a, ",") } $1 == "surface" { split($2, b, "x") }
    END { if (b[1] != "") print a[1], a[2], b[1], b[2] }' "$out/sway.out") || { cw=0; return 0; }
  ft=0 fl=0 fr=0
  maxed=no
  [ "$(sway_field fullscreen_mode)" != 0 ] && maxed=yes
  return 0
}
sway_field() { awk -v f="$1" '$1 == f { sub(/^[^ ]+ /, ""); print; exit }' "$out/sway.out"; }

# A window with a title bar of its own (Qt draws one where the compositor draws none): it is
# where its start screen is on the screen. Qt's title bar is 30 px high, its borders 3 px wide.
# The compositor draws the pointer into its output: it is moved out of the way first.
read_screen() {
  local at
  park
  screen_shot screen || return 1
  at=$(QT_QPA_PLATFORM=offscreen "$x_tool" find "$out/screen.png" "$ref" 2>/dev/null) || return 1
  read -r cx cy <<<"$at"
  cw=400 ch=300 fl=3 fr=3 ft=30 maxed=no
  return 0
}

# --- pictures --------------------------------------------------------------------------------
# Pictures are compared offscreen: on sway no X display is left once the reference is taken.
root_id=$(xwininfo -root 2>/dev/null | awk '/Window id:/ { print $4 }' || true)
screen_shot() { # NAME: the whole of Xvfb's screen, or of mutter's monitor
  [ "$kind" = virtual ] && { g_shot "$out/$1.png"; return; }
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$x_tool" shot "$root_id" "$out/$1.png" 2>/dev/null
}
client_shot() { # NAME: the client area alone
  if [ "$mode" = sway ]; then
    # grim now and then finds no output to capture while sway is busy: it tries again.
    local _
    for _ in 1 2 3 4 5; do
      w_run grim -g "$cx,$cy ${cw}x$ch" - >"$out/$1.png" 2>>"$out/grim.log" && return 0
      sleep 0.2
    done
    return 1
  else
    screen_shot "$1.screen" && QT_QPA_PLATFORM=offscreen "$x_tool" crop "$out/$1.screen.png" "$out/$1.png" "$cx" "$cy" "$cw" "$ch" 2>/dev/null
  fi
}
differing() { # A B: how many pixels of two same-sized pictures differ
  local share
  share=$(QT_QPA_PLATFORM=offscreen "$x_tool" diff "$out/$1.png" "$out/$2.png" 0 0 "${3:-400}" "${4:-300}" 2>/dev/null) || { echo unknown; return; }
  awk -v s="$share" -v n="$((${3:-400} * ${4:-300}))" 'BEGIN { printf "%d", s * n + 0.5 }'
}
painted() { QT_QPA_PLATFORM=offscreen "$x_tool" painted "$out/$1.png" 2>/dev/null; }
# Waits until the client area is painted (not one flat colour, as a window is before its first
# paint) and has not changed for a second.
settle() {
  local name=$1 quiet=0 _
  client_shot "$name.prev" || return 1
  for _ in $(seq 120); do
    sleep 0.25
    client_shot "$name" || return 1
    if [ "$(differing "$name" "$name.prev")" = 0 ] && painted "$name"; then quiet=$((quiet + 1)); else quiet=0; fi
    [ "$quiet" -ge 4 ] && return 0
    mv "$out/$name.png" "$out/$name.prev.png"
  done
  return 1
}

# Real input goes to Xvfb; a nested compositor passes it to the window under the pointer.
park() {
  [ "$kind" = headless ] && return 0
  xdotool mousemove $((s_left + s_width - 3)) $((s_top + s_height - 3))
  sleep 0.15
}
# Whether input to a point X Y reaches the desktop: it lies on Xvfb's screen, and on the nested
# compositor's output where there is one. A window placed at the edge has its frame partly off.
on_screen() {
  local left=$s_left top=$s_top right=$((s_left + s_width)) bottom=$((s_top + s_height))
  [ "$kind" = x11 ] && left=0 top=0 right=1280 bottom=1024
  [ "$1" -ge "$left" ] && [ "$1" -lt "$right" ] && [ "$2" -ge "$top" ] && [ "$2" -lt "$bottom" ]
}
# The pointer rests a moment before the press, as a hand's does: a title bar's buttons act on
# the press and release of the button they saw the pointer enter. A point off the screen is not
# clicked, and the caller is told so (exit code 2).
click_at() {
  on_screen "$1" "$2" || return 2
  xdotool mousemove "$1" "$2" sleep 0.15 click 1
}
click_client() {
  click_at $((cx + $1)) $((cy + $2)) || echo "note: $1,$2 of the client area is off the screen; not clicked"
  sleep 0.3
}

# ==============================================================================================
desktop_up=1
launch
echo "$desktop: the program's window is read as '$mode' ($([ "$mode" = x ] && echo "X window $wid on $p_display"))"

# --- caption, icon, class --------------------------------------------------------------------
case $mode in
  x)
    props=$(on_pdisplay xprop -id "$wid")
    echo "$props" >"$out/xprop.txt"
    caption=$(sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p' <<<"$props")
    pass_if caption "_NET_WM_NAME \"$caption\"" [ "$caption" = "Dero Рен" ]
    if grep -q '^_NET_WM_ICON(CARDINAL)' <<<"$props"; then
      report icon "_NET_WM_ICON set" PASS
    else
      report icon "no _NET_WM_ICON" FAIL
    fi
    class=$(sed -n 's/^WM_CLASS(STRING) = //p' <<<"$props")
    pass_if class "WM_CLASS $class" [ "$class" = "\"$wm_class\", \"$wm_class\"" ]
    ;;
  kwin)
    caption=$(kwin_field caption)
    pass_if caption "KWin caption \"$caption\"" [ "$caption" = "Dero Рен" ]
    # A Wayland compositor finds a program's icon through the desktop entry the app_id names.
    skip icon "KWin takes it from the installed entry $app_id.desktop; none is installed here"
    pass_if class "app_id $(kwin_field desktopfile)" [ "$(kwin_field desktopfile)" = "$app_id" ]
    ;;
  sway)
    caption=$(sway_field name)
    pass_if caption "sway name \"$caption\"" [ "$caption" = "Dero Рен" ]
    skip icon "sway shows no icons"
    pass_if class "app_id $(sway_field app_id)" [ "$(sway_field app_id)" = "$app_id" ]
    ;;
  screen)
    skip caption "a native Wayland window on a compositor with no tree of windows to read"
    skip icon "the program's own title bar shows no icon"
    skip class "a native Wayland window on a compositor with no tree of windows to read"
    ;;
esac

# --- size ------------------------------------------------------------------------------------
size="${cw}x$ch"
case $mode in
  x)
    hints=$(grep -E 'program specified (minimum|maximum) size' "$out/xprop.txt" | tr -s ' ' | tr '\n' ';')
    fixed=no
    grep -q 'minimum size: 400 by 300' <<<"$hints" && grep -q 'maximum size: 400 by 300' <<<"$hints" && fixed=yes
    pass_if size "$size, least = greatest: $fixed" [ "$size" = 400x300 -a "$fixed" = yes ]
    ;;
  kwin) pass_if size "$size, resizeable $k_resizeable" [ "$size" = 400x300 -a "$k_resizeable" = false ] ;;
  *) pass_if size "$size" [ "$size" = 400x300 ] ;;
esac

# --- centring --------------------------------------------------------------------------------
if [ "$mode" = x ] && { [ "$kind" = x11 ] || [ "$kind" = virtual ]; }; then
  # The outer window, frame included, against the screen's middle (XWayland's screen is the
  # one monitor).
  dx=$(((cx - fl) + (fl + cw + fr) / 2 - screen_w / 2))
  dy=$(((cy - ft) + (ft + ch + fb) / 2 - screen_h / 2))
  pass_if centring "frame $((cx - fl)),$((cy - ft)) $((fl + cw + fr))x$((ft + ch + fb)), off by $dx,$dy" \
    [ "${dx#-}" -le 2 -a "${dy#-}" -le 2 ]
elif [ "$mode" = x ]; then
  report centring "client at $((cx - s_left)),$((cy - s_top)) of the output" "SKIP: on XWayland the compositor places windows"
else
  skip centring "on Wayland the compositor places windows"
fi

# --- the start screen against X11's ----------------------------------------------------------
park
if settle start; then
  n=$(differing start ref/start)
  if [ "$desktop" = kwin-x11 ] && [ "$n" != 0 ] && dpkg --compare-versions \
    "$(dpkg-query -W -f='${Version}' kwin-x11 2>/dev/null | sed 's/^[0-9]*://')" ge 6.7; then
    # KWin 6.7 rounds the window's bottom corners, over the client area: there the pixels
    # within 8 px of those two corners are the desktop's, and all the others must agree.
    corners=$n
    n=$(($(differing start ref/start 400 292) + $(QT_QPA_PLATFORM=offscreen "$x_tool" diff "$out/start.png" \
      "$out/ref/start.png" 8 292 384 8 | awk '{ printf "%d", $1 * 384 * 8 + 0.5 }')))
    pass_if "start screen" "$n of 120000 differ outside the rounded corners, $corners in all" [ "$n" = 0 ]
  else
    pass_if "start screen" "$n of 120000 pixels differ from openbox's" [ "$n" = 0 ]
  fi
else
  report "start screen" "kept changing" FAIL
fi

# --- a maximise request ----------------------------------------------------------------------
before="$cx,$cy ${cw}x$ch"
case $mode in
  x)
    actions=$(on_pdisplay xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.* = //p' | sed 's/_NET_WM_ACTION_//g')
    if [ -z "$actions" ]; then
      report "allowed actions" "none set" "SKIP: the window manager sets no _NET_WM_ALLOWED_ACTIONS"
    elif grep -qE 'MAXIMIZE|RESIZE' <<<"$actions"; then
      report "allowed actions" "$actions" FAIL
    else
      report "allowed actions" "$actions" PASS
    fi
    on_pdisplay wmctrl -i -r "$wid" -b add,maximized_vert,maximized_horz || true
    sleep 1
    geometry || abandon window "the window is gone"
    pass_if "maximise request" "$cx,$cy ${cw}x$ch, maximised: $maxed" [ "$cx,$cy ${cw}x$ch" = "$before" -a "$maxed" = no ]
    if [ "$maxed" = yes ]; then # undone, so that the checks below see the window as it was
      on_pdisplay wmctrl -i -r "$wid" -b remove,maximized_vert,maximized_horz || true
      sleep 1
      geometry || abandon window "the window is gone"
    fi
    ;;
  kwin)
    report "allowed actions" "maximizable $k_maximizable, resizeable $k_resizeable" \
      "$([ "$k_maximizable" = false ] && [ "$k_resizeable" = false ] && echo PASS || echo FAIL)"
    kwin_script "$kwin_window_js
if (w) w.setMaximize(true, true);
print(\"end $((k_serial + 1))\");" || true
    sleep 1
    geometry || abandon window "the window is gone"
    pass_if "maximise request" "KWin setMaximize: $cx,$cy ${cw}x$ch" [ "$cx,$cy ${cw}x$ch" = "$before" ]
    ;;
  sway)
    skip "allowed actions" "sway has no maximise; it floats the window for its fixed size"
    w_run swaymsg "[app_id=\"$app_id\"] resize set 640 480" >/dev/null || true
    sleep 1
    geometry || abandon window "the window is gone"
    pass_if "maximise request" "asked for 640x480: ${cw}x$ch" [ "${cw}x$ch" = 400x300 ]
    ;;
  screen)
    skip "allowed actions" "a native Wayland window: no window manager's actions to read"
    skip "maximise request" "the compositor takes no request from outside"
    ;;
esac

# --- minimise keeps the quiz where it was ----------------------------------------------------
# Brings a minimised window back as a task bar would: by asking for it to be the active window
# (X11), or by KWin's own means.
restore() {
  case $mode in
    x) on_pdisplay xdotool windowactivate "$wid" 2>/dev/null || on_pdisplay xdotool windowmap "$wid" ;;
    kwin) kwin_script "$kwin_window_js
if (w) { w.minimized = false; if (workspace.windowList) workspace.activeWindow = w; else workspace.activeClient = w; }
print(\"end $((k_serial + 1))\");" ;;
  esac
}
wm_state() { on_pdisplay xprop -id "$wid" WM_STATE 2>/dev/null | awk '/window state:/ { print $3 }'; }
map_state() { on_pdisplay xwininfo -id "$wid" 2>/dev/null | awk '/Map State:/ { print $3 }'; }
minimise_and_restore() { # sets how to what it did; fails if it could not
  case $mode in
    x)
      how="xdotool windowminimize failed"
      on_pdisplay xdotool windowminimize "$wid" || return 1
      for _ in $(seq 50); do [ "$(wm_state)" = Iconic ] && break; sleep 0.1; done
      [ "$(wm_state)" = Iconic ] || { how="not minimised: WM_STATE $(wm_state)"; return 1; }
      restore
      for _ in $(seq 50); do [ "$(wm_state)" = Normal ] && [ "$(map_state)" = IsViewable ] && break; sleep 0.1; done
      if [ "$(wm_state)" != Normal ] || [ "$(map_state)" != IsViewable ]; then
        how="not restored: WM_STATE $(wm_state), $(map_state)"
        return 1
      fi
      how="WM_STATE Iconic, then Normal"
      ;;
    kwin)
      how="KWin's script failed"
      kwin_script "$kwin_window_js
if (w) w.minimized = true;
print(\"end $((k_serial + 1))\");" || return 1
      sleep 0.5
      read_kwin
      [ "$k_minimized" = true ] || { how="not minimised"; return 1; }
      restore || return 1
      sleep 0.5
      read_kwin
      [ "$k_minimized" = false ] || { how="not restored"; return 1; }
      how="KWin minimised it and restored it"
      ;;
  esac
}
if [ "$mode" = x ] || [ "$mode" = kwin ]; then
  click_client 70 150 # НАЧАТЬ
  click_client 150 102
  click_client 200 158
  park
  settle question || true
  how=""
  minimise_and_restore || { report minimise "$how" FAIL; how=""; }
  if [ -n "$how" ]; then
    sleep 0.5
    geometry || abandon window "the window is gone"
    park
    settle restored || true
    n=$(differing restored question)
    pass_if minimise "$how; $n pixels differ at question 3" [ "$n" = 0 ]
  fi
else
  case $mode in
    sway) skip minimise "sway has no minimise" ;;
    screen) skip minimise "nothing here restores a minimised window without a shell (no task bar, no dock)" ;;
  esac
fi

# --- the close box ---------------------------------------------------------------------------
# Found from the right end of the title bar, where every desktop here has it, one step at a time:
# the first spot that closes the window is the close box's right edge (close_x, from the client
# area's left edge).
title_y=$((cy - ft / 2 - 1))
close_x=""
closed_rc=""
close_box() {
  local x _ limit=$((cx + cw + fr - 90))
  for ((x = cx + cw + fr - 2; x > limit; x -= 4)); do
    click_at "$x" "$title_y" || continue
    for _ in $(seq 8); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
    if ! kill -0 "$app" 2>/dev/null; then
      close_x=$((x - cx))
      closed_rc=0
      wait "$app" || closed_rc=$?
      return 0
    fi
    sleep 0.4 # the next click makes no double click with this one
  done
  return 1
}
if [ "$mode" = sway ]; then
  # sway draws no title bar here and has no pointer: it closes the window as a close box would.
  w_run swaymsg "[app_id=\"$app_id\"] kill" >/dev/null || report "close box" "swaymsg kill failed" FAIL
  for _ in $(seq 150); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then
    report "close box" "still running after swaymsg kill" FAIL
  else
    rc=0
    wait "$app" || rc=$?
    pass_if "close box" "swaymsg kill: exit code $rc" [ "$rc" = 0 ]
  fi
  skip "title bar clicks" "headless sway has no pointer, and its title bar no buttons"
  finish
fi
if [ "$ft" -le 4 ]; then
  if [ "$mode" = x ]; then
    report "close box" "no _NET_FRAME_EXTENTS: the frame is unknown" FAIL
  else
    report "close box" "no title bar above the client area (top frame $ft px)" FAIL
  fi
  skip "title bar clicks" "no title bar"
  finish
fi
if [ "$title_y" -lt "$s_top" ]; then
  skip "close box" "the title bar lies above the output (the client area's top at $((cy - s_top)))"
  skip "title bar clicks" "the title bar lies above the output"
  finish
fi
if close_box; then
  pass_if "close box" "at $((cw + fr - close_x)) px from the right end: exit code $closed_rc" [ "$closed_rc" = 0 ]
else
  report "close box" "no spot of the title bar's last 90 px closed the window" FAIL
  kill -TERM "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  close_x=$((cw + fr - 30))
fi

# --- every spot of the title bar -------------------------------------------------------------
# Each spot is clicked once, far enough from the last in time to make no double click, and after
# each the screen must be as it was: the window neither moved nor grew. A click that minimised
# it is answered by restoring it; a menu that opened is closed with Escape. The close box's
# spot, and a button's width to its left, is left out.
launch
skip_from=$((close_x - ft - 2)) # from the client area's left edge, as every spot below
moved=() minimised=() shaded=() off=() spots=0
# Starts the program again where a click left it in a state no desktop here can undo.
relaunch() {
  kill -TERM "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  launch
  sweep_ref
}
sweep_ref() {
  park
  click_client 395 295 # the window has the focus, as it will after every click on its title bar
  park
  screen_shot sweep-ref
  home="$cx,$cy ${cw}x$ch"
}
sweep_ref
for ((rel = 2 - fl; rel < skip_from; rel += 10)); do
  click_at $((cx + rel)) "$title_y" || { off+=("$rel"); continue; }
  spots=$((spots + 1))
  sleep 0.6
  kill -0 "$app" 2>/dev/null || { report "title bar clicks" "the click at $rel ended the program" FAIL; finish; }
  xdotool key Escape
  if ! geometry; then
    # Nowhere on the screen: minimised, with nothing here to bring it back.
    screen_shot "gone-$rel"
    minimised+=("$rel")
    relaunch
    continue
  fi
  if { [ "$mode" = x ] && [ "$(wm_state)" = Iconic ]; } ||
    { [ "$mode" = kwin ] && [ "$k_minimized" = true ]; }; then
    minimised+=("$rel")
    restore
    sleep 0.5
    geometry || true
  fi
  # Rolling the window up into its title bar (xfwm4 has a button for it) neither moves nor
  # resizes it; it is undone before the screen is compared.
  if [ "$mode" = x ] && on_pdisplay xprop -id "$wid" _NET_WM_STATE 2>/dev/null | grep -q SHADED; then
    shaded+=("$rel")
    on_pdisplay wmctrl -i -r "$wid" -b remove,shaded || true
    sleep 0.5
  fi
  park
  # A window manager tells where the window is and whether it is maximised; a window found on
  # the screen is compared with the whole screen as well.
  n=0
  if [ "$mode" = screen ]; then
    screen_shot sweep
    n=$(differing sweep sweep-ref "$screen_w" "$screen_h")
  fi
  if [ "$n" != 0 ] || [ "$maxed" = yes ] || [ "$cx,$cy ${cw}x$ch" != "$home" ]; then
    moved+=("$rel:${n}px,client@$((cx - s_left)),$((cy - s_top))")
    screen_shot "sweep-changed-$rel"
    relaunch
  fi
done
# What no window manager reports, such as a title bar drawn anew, shows on the screen, once
# the last button's hover has faded.
sleep 1
screen_shot sweep
n=$(differing sweep sweep-ref "$screen_w" "$screen_h")
[ "$n" = 0 ] || moved+=("the sweep as a whole:${n}px")
measured="$spots spots from $((2 - fl)) to $skip_from px"
[ ${#off[@]} -gt 0 ] && measured+="; ${#off[@]} off the screen skipped (from ${off[0]} to ${off[-1]})"
[ ${#minimised[@]} -gt 0 ] && measured+="; minimised at ${minimised[*]}"
[ ${#shaded[@]} -gt 0 ] && measured+="; rolled up at ${shaded[*]}"
if [ "$spots" = 0 ]; then
  report "title bar clicks" "$measured" "SKIP: the whole title bar lies off the screen"
elif [ ${#moved[@]} = 0 ]; then
  report "title bar clicks" "$measured; screen unchanged" PASS
else
  report "title bar clicks" "$measured; changed after ${moved[*]}" FAIL
fi
# The middle of the title bar, double-clicked.
if on_screen $((cx + cw / 2)) "$title_y"; then
  xdotool mousemove $((cx + cw / 2)) "$title_y" click --repeat 2 --delay 80 1
  sleep 1
  xdotool key Escape
  found=yes
  geometry || found=no
  park
  screen_shot double-click
  n=$(differing double-click sweep-ref "$screen_w" "$screen_h")
  dc="$n pixels changed, maximised: $maxed"
  [ "$cx,$cy ${cw}x$ch" = "$home" ] || dc="now $((cx - s_left)),$((cy - s_top)) ${cw}x$ch; $dc"
  [ "$found" = yes ] || dc="not on the screen as it was (grown, moved or minimised)"
  pass_if "title double click" "$dc" [ "$found" = yes -a "$n" = 0 -a "$maxed" = no -a "$cx,$cy ${cw}x$ch" = "$home" ]
else
  skip "title double click" "the title bar's middle, $((cx + cw / 2)),$title_y, is off the screen"
fi
kill -TERM "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
finish
