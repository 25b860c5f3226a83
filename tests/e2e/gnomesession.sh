# GNOME's session on mutter's headless backend (source it), for the mutter that has no nested
# mode (49 and later): one virtual monitor, XWayland started by mutter for X programs, the screen
# read back through mutter's screen cast over PipeWire, as a screen recorder reads it.
#   g_start OUTDIR WIDTH HEIGHT CMD...   mutter, with PipeWire and its session manager, in a
#                                        session bus and a process group of their own (g_comp)
#                                        and in the caller's XDG_RUNTIME_DIR; mutter starts CMD
#                                        as its first program
#   g_cast NAME=VALUE...                 opens the screen cast of the monitor (g_node), as a
#                                        client with that environment (the session's)
#   g_shot FILE                          the monitor as mutter composes it, as a PNG
#   g_stop                               ends mutter, before the rest of its group
# Every process started here is in w_pids (waylandsession.sh), which ends them with the script.
# shellcheck shell=bash
# shellcheck disable=SC2154 # w_pids is waylandsession.sh's, fail xsession.sh's

g_comp="" g_node="" g_out="" g_cast_pid="" g_env=()

g_start() {
  g_out=$1
  local width=$2 height=$3
  shift 3
  # PipeWire and its session manager live as long as mutter: the shell that starts them becomes
  # mutter, whose process it names. The session manager gives up at once if PipeWire is not
  # listening yet, which on a busy machine it may not be.
  # shellcheck disable=SC2016 # the shell below expands them
  setsid env XDG_SESSION_TYPE=wayland dbus-run-session -- sh -c '
    echo $$ >"$0/mutter.pid"
    pipewire >"$0/pipewire.log" 2>&1 &
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break; sleep 0.1; done
    wireplumber >"$0/wireplumber.log" 2>&1 &
    exec "$@"' "$g_out" \
    mutter --headless --virtual-monitor "${width}x$height" --wayland -- "$@" >"$g_out/compositor.log" 2>&1 &
  g_comp=$!
  w_pids+=("$g_comp")
  echo "$g_comp" >"$g_out/compositor.pid"
}

# The cast's client stays for as long as the cast is wanted: mutter ends the cast when it leaves.
g_cast() {
  local _
  g_env=("$@")
  setsid env -i "${g_env[@]}" /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/screencast.py" \
    </dev/null >"$g_out/screencast.out" 2>"$g_out/screencast.log" &
  g_cast_pid=$!
  w_pids+=("$g_cast_pid")
  for _ in $(seq 100); do
    g_node=$(awk '$1 == "node" { print $2; exit }' "$g_out/screencast.out" 2>/dev/null)
    [ -n "$g_node" ] && break
    kill -0 "$g_cast_pid" 2>/dev/null || break
    sleep 0.1
  done
  # A cast whose frames never arrive (no session manager to link it) would read as a screen
  # that never settles: it ends the session here instead.
  if [ -n "$g_node" ]; then
    for _ in 1 2 3; do g_shot "$g_out/cast.png" && return 0; done
  fi
  tail -n 20 "$g_out/screencast.log" "$g_out/wireplumber.log" "$g_out/compositor.log" | sed 's/^/screencast: /'
  fail "mutter's screen cast did not start${g_node:+: no picture from node $g_node}"
}

# One frame of the cast. A consumer that joins the cast is sent the monitor's picture at once.
g_shot() {
  env -i "${g_env[@]}" timeout 10 gst-launch-1.0 -q pipewiresrc path="$g_node" num-buffers=1 ! \
    videoconvert ! pngenc ! filesink location="$1" >>"$g_out/gst.log" 2>&1 && [ -s "$1" ]
}

# mutter ends on SIGTERM within a second while its session bus is there; sent the signal with the
# whole group, bus included, it spins instead, and only SIGKILL ends it. So it goes first, alone.
g_stop() {
  local pid _
  pid=$(cat "$g_out/mutter.pid" 2>/dev/null) || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
}
