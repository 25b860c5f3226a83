# GNOME's session on mutter's headless backend (source it), for the mutter that has no nested
# mode (49 and later): one virtual monitor, XWayland started by mutter for X programs, the screen
# read back through mutter's screen cast over PipeWire, as a screen recorder reads it.
#   g_start OUTDIR WIDTH HEIGHT CMD...   mutter, with PipeWire and its session manager, in a
#                                        session bus and a process group of their own (g_comp);
#                                        mutter starts CMD as its first program
#   g_cast NAME=VALUE...                 opens the screen cast of the monitor (g_node), as a
#                                        client with that environment (the session's)
#   g_shot FILE                          the monitor as mutter composes it, as a PNG
# Every process started here is in w_pids (waylandsession.sh), which ends them with the script.
# shellcheck shell=bash
# shellcheck disable=SC2154 # w_pids is waylandsession.sh's, fail xsession.sh's

g_comp="" g_node="" g_out="" g_cast_pid="" g_env=()

g_start() {
  g_out=$1
  local width=$2 height=$3
  shift 3
  mkdir -m 700 "$g_out/run"
  # PipeWire and its session manager live as long as mutter: the group's leader execs mutter.
  setsid env XDG_RUNTIME_DIR="$g_out/run" XDG_SESSION_TYPE=wayland dbus-run-session -- \
    sh -c 'pipewire >"$0/pipewire.log" 2>&1 & wireplumber >"$0/wireplumber.log" 2>&1 & exec "$@"' "$g_out" \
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
    [ -n "$g_node" ] && return 0
    kill -0 "$g_cast_pid" 2>/dev/null || break
    sleep 0.1
  done
  tail -n 20 "$g_out/screencast.log" "$g_out/compositor.log" | sed 's/^/screencast: /'
  fail "mutter's screen cast did not start"
}

# One frame of the cast. A consumer that joins the cast is sent the monitor's picture at once.
g_shot() {
  env -i "${g_env[@]}" timeout 10 gst-launch-1.0 -q pipewiresrc path="$g_node" num-buffers=1 ! \
    videoconvert ! pngenc ! filesink location="$1" >>"$g_out/gst.log" 2>&1 && [ -s "$1" ]
}
