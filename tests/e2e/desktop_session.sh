# Shared by the desktop matrix (source it after xsession.sh and waylandsession.sh): starts a
# desktop's session as that desktop starts it, starts the program in it, and gives real input to
# it and pictures of it.
#   ds_home OUTDIR            a home and XDG folders of the row's own, exported, so that no two
#                             rows, nor the user, share the desktops' settings
#   ds_start KIND COMMAND...  the session: x11 (an X window manager on Xvfb), nested (a Wayland
#                             compositor drawing into a window of Xvfb, which passes Xvfb's input
#                             on to its clients), headless (sway on its headless output) or
#                             virtual (GNOME on mutter's headless backend, gnomesession.sh, with
#                             no Xvfb); sets session_env (what the session gives the programs it
#                             starts), the output's place on Xvfb (s_left s_top s_width s_height)
#                             and what a picture of the whole screen holds (screen_w screen_h)
#   ds_launch PROGRAM         starts the program as the session starts it; app is its pid
#   screen_shot, client_shot, differing, painted, settle, park, on_screen, click_at, click_client
# Needs desktop, out, current_desktop and x_tool; every failure to start ends the script through
# fail. A caller may set ds_scale, the scale the compositor gives its output (1 unless set; an
# X window manager has none of its own, its scale is the X server's Xft.dpi), and ds_units, how
# many pixels of Xvfb's screen (or of the headless output's pictures) a unit of the reader's
# coordinates is: the reader's coordinates are logical ones on a scaled Wayland output, device
# pixels on an X server.
# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154 # the session's variables are the caller's

ds_home() {
  export HOME=$1/home XDG_CONFIG_HOME=$1/home/.config XDG_DATA_HOME=$1/home/.local/share \
    XDG_CACHE_HOME=$1/home/.cache XDG_STATE_HOME=$1/home/.local/state XDG_RUNTIME_DIR=$1/run
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

s_left=0 s_top=0 s_width=1024 s_height=768
screen_w=1280 screen_h=1024
ds_scale=1 ds_units=1
session_env=()

ds_env_of() { # FILE: the environment a session wrote there, one NAME=VALUE a line
  mapfile -t session_env < <(grep -E '^[A-Za-z_][A-Za-z0-9_]*=' "$1")
  [ "$current_desktop" != - ] && session_env+=("XDG_CURRENT_DESKTOP=$current_desktop")
  # The toolkit's and the sanitizers' settings of the caller, and the test's scope (scoped.sh),
  # but never a platform.
  while IFS= read -r v; do session_env+=("$v"); done < <(env | grep -E '^(QT_[A-Z_]*|ASAN_|UBSAN_|LSAN_|DEROQUIZ_TEST_SCOPES=)' | grep -v '^QT_QPA_PLATFORM=')
}
ds_var() { printf '%s\n' "${session_env[@]}" | awk -F= -v n="$1" '$1 == n { sub(/^[^=]*=/, ""); print; exit }'; }

# A compositor that can start a program starts this one, which writes down the environment
# the compositor gives its clients; the program is then started with that same environment.
# Given a command, it writes down its own and runs the command in it (a window manager).
# Without one it stays until the compositor ends, since a compositor that starts a program ends
# with it; the compositor's process is named in compositor.pid (KWin starts the program
# detached, so that it is not the program's parent).
ds_write_env_dump() {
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
}
ds_wait_env() {
  local _
  for _ in $(seq 300); do [ -s "$out/session.env" ] && break; w_group_runs "$w_comp" || break; sleep 0.1; done
  [ -s "$out/session.env" ] || { tail -n 20 "$out/compositor.log" "$out/wm.log" 2>/dev/null; fail "$desktop did not start a program"; }
  ds_env_of "$out/session.env"
}

# Each compositor runs in a process group of its own, inside a session bus of its own, so
# that what it starts, and what the bus starts for it, ends with the group.
ds_compositor() {
  setsid env XDG_SESSION_TYPE=wayland dbus-run-session -- "$@" >"$out/compositor.log" 2>&1 &
  w_comp=$!
  w_pids+=("$w_comp")
  echo "$w_comp" >"$out/compositor.pid"
}

# The output's window on Xvfb, and where it lies.
ds_find_output() {
  local _ info
  out_win=""
  for _ in $(seq 100); do
    out_win=$(xwininfo -root -children | awk -v w="$s_width" -v h="$s_height" '$0 ~ (" " w "x" h "\\+") { print $1; exit }')
    [ -n "$out_win" ] && break
    sleep 0.1
  done
  [ -n "$out_win" ] || fail "no window of ${s_width}x$s_height for $desktop's output on Xvfb"
  info=$(xwininfo -id "$out_win")
  s_left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  s_top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
}

# The compositors differ in how they are told the output's size, the socket and the program to
# start; the row's command gives the rest.
ds_start_nested() {
  x_wm=()
  x_start "$out"
  case $1 in
    mutter)
      # mutter's nested output takes its size from this debugging variable.
      # The same for the monitor's scale, set only where the row asks for one.
      [ "$ds_scale" = 1 ] || local -x MUTTER_DEBUG_DUMMY_MONITOR_SCALES=$ds_scale
      MUTTER_DEBUG_DUMMY_MODE_SPECS=${s_width}x$s_height ds_compositor "$@" -- "$env_dump" "$out/session.env"
      ;;
    kwin_wayland)
      # Debian 12's kwin_wayland carries a file capability (to raise its limits) that this
      # sandbox refuses to grant; a copy without it runs, under that name only.
      mkdir -p "$out/kwin"
      cp "$(command -v kwin_wayland)" "$out/kwin/kwin_wayland"
      # Its window on Xvfb is the output's size in device pixels: the size asked for, times the
      # scale.
      local scaled=()
      [ "$ds_scale" = 1 ] || scaled=(--scale "$ds_scale")
      # KWin 6 gives that window's output a scale of 1 all the same, and takes the scale from the
      # output configuration it keeps for the desktop's display settings instead: a saved setup
      # of one output, found by its connector's name, since the nested output has no EDID (the
      # first window of the nested backend is X11-0). KWin 5 reads no such file, and takes
      # --scale.
      if [ "$ds_scale" != 1 ]; then
        cat >"$XDG_CONFIG_HOME/kwinoutputconfig.json" <<CONFIG
[
  { "name": "outputs", "data": [
    { "connectorName": "X11-0", "mode": { "width": $s_width, "height": $s_height, "refreshRate": 60000 }, "scale": $ds_scale } ] },
  { "name": "setups", "data": [
    { "lidClosed": false,
      "outputs": [ { "outputIndex": 0, "enabled": true, "position": { "x": 0, "y": 0 }, "priority": 0 } ] } ] }
]
CONFIG
      fi
      ds_compositor "$out/kwin/kwin_wayland" "${@:2}" --x11-display "$DISPLAY" ${scaled[@]+"${scaled[@]}"} \
        --width "$(ds_logical "$s_width")" --height "$(ds_logical "$s_height")" --socket wayland-deroquiz \
        "$env_dump $out/session.env"
      ;;
    weston)
      # weston starts no program itself: its sockets are named in its log.
      ds_compositor "$@" --width="$s_width" --height="$s_height" --socket=wayland-deroquiz
      local _ xdisplay
      for _ in $(seq 300); do
        grep -q 'xserver listening on display' "$out/compositor.log" 2>/dev/null &&
          [ -S "$XDG_RUNTIME_DIR/wayland-deroquiz" ] && break
        w_group_runs "$w_comp" || break
        sleep 0.1
      done
      xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$out/compositor.log" | head -n 1)
      [ -n "$xdisplay" ] || { tail -n 20 "$out/compositor.log"; fail "weston did not start"; }
      printf '%s\n' "WAYLAND_DISPLAY=wayland-deroquiz" "DISPLAY=$xdisplay" "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" \
        XDG_SESSION_TYPE=wayland >"$out/session.env"
      env | grep -E '^(HOME|XDG_[A-Z_]*_HOME|PATH|LANG|DBUS_SESSION_BUS_ADDRESS)=' >>"$out/session.env"
      ;;
    *) fail "no way known to start the compositor $1" ;;
  esac
  ds_wait_env
  ds_find_output
}

ds_start() {
  local kind=$1
  shift
  # The screen is larger than the nested compositors' outputs, so that all of a nested output
  # lies on it.
  x_screen=${screen_w}x${screen_h}x24
  ds_write_env_dump
  case $kind in
    x11)
      # In a session bus of its own, as for the compositors; the program joins it.
      x_wm=(setsid env XDG_SESSION_TYPE=x11 dbus-run-session -- "$env_dump" "$out/session.env" "$@")
      x_start "$out"
      w_comp=$x_wm_pid
      w_pids+=("$w_comp")
      ds_wait_env
      ;;
    nested) ds_start_nested "$@" ;;
    virtual)
      # No Xvfb: the monitor is mutter's own, and so are the X display and the pictures. The
      # row's command is for a mutter with a nested mode; this one is started as gnomesession.sh
      # starts it.
      source "$(dirname "${BASH_SOURCE[0]}")/gnomesession.sh"
      g_start "$out" "$s_width" "$s_height" "$env_dump" "$out/session.env"
      w_comp=$g_comp
      ds_wait_env
      g_cast "${session_env[@]}"
      screen_w=$s_width screen_h=$s_height
      # Real input goes to XWayland, whose XTest mutter takes as its own input.
      DISPLAY=$(ds_var DISPLAY) XAUTHORITY=$(ds_var XAUTHORITY)
      export DISPLAY XAUTHORITY
      ;;
    headless)
      local output_scale=""
      [ "$ds_scale" = 1 ] || output_scale=$ds_scale
      w_output_scale=$output_scale w_output_mode=${s_width}x$s_height w_start "$out"
      session_env=("XDG_SESSION_TYPE=wayland")
      [ "$current_desktop" != - ] && session_env+=("XDG_CURRENT_DESKTOP=$current_desktop")
      ;;
    *) fail "no session of the kind $kind" ;;
  esac
  ds_kind=$kind
  printf '%s\n' "${session_env[@]}" >"$out/program.env"
  root_id=$(xwininfo -root 2>/dev/null | awk '/Window id:/ { print $4 }' || true)
}

ds_launch() {
  if [ "$ds_kind" = headless ]; then
    [ -n "${ds_staged:-}" ] || { w_stage "$1"; ds_staged=$w_program; }
    w_launch "$out/program.log" env -u QT_QPA_PLATFORM "${session_env[@]}" "$ds_staged"
    app=$w_app
  else
    setsid env -i "${session_env[@]}" "$1" >"$out/program.log" 2>&1 &
    app=$!
    w_pids+=("$app")
  fi
  x_log=$out/program.log
}

# --- pictures ------------------------------------------------------------------------------
# Pictures are compared offscreen: on sway no X display is left once the reference is taken.
screen_shot() { # NAME: the whole of Xvfb's screen, or of mutter's monitor
  [ "$ds_kind" = virtual ] && { g_shot "$out/$1.png"; return; }
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$x_tool" shot "$root_id" "$out/$1.png" 2>/dev/null
}
client_shot() { # NAME: the client area alone
  if [ "$ds_kind" = headless ]; then
    # grim now and then finds no output to capture while sway is busy: it tries again.
    local _
    for _ in 1 2 3 4 5; do
      w_run grim -g "$cx,$cy ${cw}x$ch" - >"$out/$1.png" 2>>"$out/grim.log" && return 0
      sleep 0.2
    done
    return 1
  else
    screen_shot "$1.screen" && QT_QPA_PLATFORM=offscreen "$x_tool" crop "$out/$1.screen.png" "$out/$1.png" \
      "$(ds_screen_x "$cx")" "$(ds_screen_y "$cy")" "$(ds_device "$cw")" "$(ds_device "$ch")" 2>/dev/null
  fi
}
ds_device() { # reader units to pixels
  if [ "$ds_units" = 1 ]; then echo "$1"; else awk -v n="$1" -v u="$ds_units" 'BEGIN { printf "%d", n * u + (n < 0 ? -0.5 : 0.5) }'; fi
}
ds_less() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.10g", a - b }'; } # A - B, where A may have a fraction
# A reader's coordinate to a pixel of the screen: the output starts at s_left,s_top on it.
ds_screen_x() { echo $((s_left + $(ds_device "$(ds_less "$1" "$s_left")"))); }
ds_screen_y() { echo $((s_top + $(ds_device "$(ds_less "$1" "$s_top")"))); }
ds_scaled() { awk -v n="$1" -v s="$ds_scale" 'BEGIN { printf "%d", n * s }'; } # N times the scale
ds_logical() { awk -v n="$1" -v s="$ds_scale" 'BEGIN { printf "%d", n / s + 0.5 }'; } # device pixels to logical
differing() { # A B [W H]: how many pixels of two same-sized pictures differ, or "unknown"
  local share
  share=$(QT_QPA_PLATFORM=offscreen "$x_tool" diff "$out/$1.png" "$out/$2.png" 0 0 "${3:-400}" "${4:-300}" 2>/dev/null) &&
    [ -n "$share" ] || { echo unknown; return; }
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

# --- input ---------------------------------------------------------------------------------
# Real input goes to Xvfb; a nested compositor passes it to the window under the pointer.
park() {
  [ "$ds_kind" = headless ] && return 0
  xdotool mousemove $((s_left + s_width - 3)) $((s_top + s_height - 3))
  sleep 0.15
}
# Whether input to a point X Y reaches the desktop: it lies on Xvfb's screen, and on the nested
# compositor's output where there is one. A window placed at the edge has its frame partly off.
on_screen() {
  local left=$s_left top=$s_top right=$((s_left + s_width)) bottom=$((s_top + s_height))
  [ "$ds_kind" = x11 ] && left=0 top=0 right=$screen_w bottom=$screen_h
  [ "$1" -ge "$left" ] && [ "$1" -lt "$right" ] && [ "$2" -ge "$top" ] && [ "$2" -lt "$bottom" ]
}
# The pointer rests a moment before the press, as a hand's does: a title bar's buttons act on
# the press and release of the button they saw the pointer enter. A point off the screen is not
# clicked, and the caller is told so (exit code 2).
click_at() {
  on_screen "$1" "$2" || return 2
  xdotool mousemove "$1" "$2" sleep 0.15 click 1
}
# A point of the client area in the window's own 400x300 pixels, which the scale enlarges.
click_client() {
  click_at $(($(ds_screen_x "$cx") + $(ds_scaled "$1"))) $(($(ds_screen_y "$cy") + $(ds_scaled "$2"))) ||
    echo "note: $1,$2 of the client area is off the screen; not clicked"
  sleep 0.3
}
