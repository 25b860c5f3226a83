# Shared by the reliability scripts (source it): a virtual X display under a real window
# manager, the program's window on it, real input to it and screenshots of it.
#   x_start OUTDIR             Xvfb on a free display, then openbox; exports DISPLAY. A caller
#                              may name another window manager in x_wm (a command, or empty for
#                              none) and another screen in x_screen (WIDTHxHEIGHTxDEPTH);
#                              x_wm_pid is the manager's process
#   x_launch LOG CMD...        starts the program in the background, waits for its window
#   x_click X Y                a left click at a point of the client area
#   x_play_quiz MODE           НАЧАТЬ, forty answers (MODE 1..3, or "right"), nothing more
#   x_settle NAME              waits until the window is painted and stops changing; its last
#                              shot is NAME.png
#   x_diff A B [X Y W H]       the share of pixels that differ between two shots, into x_d
#   x_less A B                 whether the number A is less than B
#   x_expect_result COUNT      the result screen shows COUNT right answers
#   x_close                    alt+F4 through the window manager; x_rc is the exit code
# Needs x_tool (the e2etool binary), x_out (the output folder) and, for "right" answers,
# x_questdump. Every failure ends the script through fail.
# shellcheck disable=SC2034,SC2154 # x_left, x_top and x_rc are for the caller; x_tool is the caller's

x_pids=()
x_log=""
x_wm=(openbox)
x_cleanup() {
  for p in "${x_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap x_cleanup EXIT

fail() {
  echo "FAIL: $*"
  if [ -n "$x_log" ] && [ -s "$x_log" ]; then tail -n 40 "$x_log" | sed 's/^/program: /'; fi
  exit 1
}

x_wm_ready() {
  [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id #"* ]]
}

x_start() {
  x_out=$1
  local attempt
  # Other sessions on the machine start X servers too; should one of them get in the way,
  # the session is started again.
  for attempt in 1 2 3; do
    x_start_once && return 0
    echo "X session attempt $attempt failed: $(tail -n 3 "$x_out/xvfb.log" "$x_out/wm.log" 2>/dev/null | tr '\n' ' ')"
    x_cleanup
    x_pids=()
  done
  fail "no X session with a window manager could be started"
}

x_start_once() {
  rm -f "$x_out/display"
  # Xvfb picks a display number nobody uses and writes it to the fd given. Without -noreset
  # it resets itself when its last client leaves (xdpyinfo, below), and a client connecting
  # during that reset is refused.
  # x_xvfb_args: a caller's further options for Xvfb, if any.
  Xvfb -displayfd 3 -screen 0 "${x_screen:-1024x768x24}" -nolisten tcp -noreset ${x_xvfb_args[@]+"${x_xvfb_args[@]}"} \
    3>"$x_out/display" >"$x_out/xvfb.log" 2>&1 &
  local xvfb=$! wm _
  x_pids+=("$xvfb")
  for _ in $(seq 100); do [ -s "$x_out/display" ] && break; sleep 0.1; done
  [ -s "$x_out/display" ] || return 1
  DISPLAY=":$(cat "$x_out/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || return 1
  [ ${#x_wm[@]} = 0 ] && return 0
  "${x_wm[@]}" >"$x_out/wm.log" 2>&1 &
  wm=$!
  x_wm_pid=$wm
  x_pids+=("$wm")
  for _ in $(seq 200); do
    x_wm_ready && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  if ! x_wm_ready; then
    echo "no window manager on $DISPLAY; Xvfb $(kill -0 "$xvfb" 2>/dev/null && echo running || echo gone)"
    return 1
  fi
}

x_launch() {
  x_log=$1
  shift
  "$@" >"$x_log" 2>&1 &
  x_app=$!
  x_pids+=("$x_app")
  x_find_window "${X_WINDOW_WAIT:-20}" --onlyvisible || fail "the window did not appear"
  x_wid=$(head -n 1 <<<"$x_found")
  sleep 0.5
  x_origin
}

# The ids of the program's windows, once there is one, into x_found; fails after WAIT seconds.
# xdotool ends at the first X error, and one comes whenever a window goes away while it reads
# the window tree, as the window manager's and the program's own windows do while the program
# starts on a slow machine: such a search says nothing of the program's window, and is made again.
#   x_find_window WAIT [SEARCH OPTIONS...]
x_find_window() {
  local deadline=$((SECONDS + $1))
  shift
  until x_found=$(xdotool search "$@" --class deroquiz 2>/dev/null) && [ -n "$x_found" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The client area's top-left corner on the screen.
x_origin() {
  local info
  info=$(xwininfo -id "$x_wid") || fail "the window is gone"
  x_left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  x_top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
}

x_map_state() {
  xwininfo -id "$x_wid" 2>/dev/null | awk '/Map State:/ {print $3}'
}

x_alive() {
  kill -0 "$x_app" 2>/dev/null || fail "the program ended: $*"
}

x_shot() {
  "$x_tool" shot "$x_wid" "$x_out/$1.png" 2>/dev/null
}

# The share of pixels that differ between two shots, over the whole window or a box X Y W H,
# into x_d. It is called outside a command substitution, so that shots it cannot compare
# (unreadable, or smaller than the box) end the test instead of passing for alike.
x_diff() {
  local a=$1 b=$2
  shift 2
  [ $# = 4 ] || set -- 0 0 400 300
  x_d=$("$x_tool" diff "$x_out/$a.png" "$x_out/$b.png" "$@" 2>/dev/null) && [ -n "$x_d" ] ||
    fail "the shots $a and $b cannot be compared"
}
x_less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a + 0 < b + 0) }'; }

# Whether a shot shows the window painted: a window not painted yet is one flat colour.
x_painted() { QT_QPA_PLATFORM=offscreen "$x_tool" painted "$x_out/$1.png" 2>/dev/null; }

# Waits until the window is painted and has not changed for a second (four shots a quarter
# second apart alike): the program has drawn all the input sent. A slow program (under
# valgrind, say) may pause between two events for longer than a quarter second, hence the
# second.
x_settle() {
  local name=$1 limit=${2:-60} i quiet=0
  x_shot "$name.prev" || fail "screenshot $name"
  for i in $(seq "$((limit * 4))"); do
    sleep 0.25
    x_shot "$name" || fail "screenshot $name"
    x_diff "$name" "$name.prev"
    if x_painted "$name" && x_less "$x_d" 0.001; then
      quiet=$((quiet + 1))
    else
      quiet=0
    fi
    if [ "$quiet" -ge 4 ]; then
      rm -f "$x_out/$name.prev.png"
      return 0
    fi
    mv "$x_out/$name.png" "$x_out/$name.prev.png"
  done
  x_painted "$name.prev" || fail "the window was not painted in ${limit} s ($name)"
  fail "the window kept changing for ${limit} s ($name)"
}

x_click() {
  xdotool mousemove --window "$x_wid" "$1" "$2" click 1
  sleep "${X_CLICK_PAUSE:-0.06}"
}

# Each click lands a little to the side of the last one, so that no two make a double click.
x_play_quiz() {
  local mode=$1 n a
  local answer_y=(0 102 158 214)
  if [ "$mode" = right ] && [ -z "${x_right[*]:-}" ]; then
    mapfile -t x_right < <("$x_questdump" | cut -f6)
    [ "${#x_right[@]}" = 40 ] || fail "questdump printed ${#x_right[@]} questions"
  fi
  x_click 70 150 # НАЧАТЬ
  sleep 0.3
  for n in $(seq 0 39); do
    a=$mode
    [ "$mode" = right ] && a=${x_right[$n]}
    x_click $((150 + (n % 4) * 50)) "${answer_y[$a]}"
  done
}

# The result screen must show COUNT right answers: it is compared, in the box of the count and
# the verdict, with the same window code drawn offscreen.
x_expect_result() {
  local count=$1 limit=${2:-60} d=1 i
  QT_QPA_PLATFORM=offscreen "$x_tool" render "$count" "$x_out/expected-$count.png" 2>/dev/null || fail "render $count"
  # A slow program may still be answering the questions: look again until it is done.
  for i in $(seq "$((limit * 4))"); do
    x_shot "result-$count" || fail "screenshot result-$count"
    x_diff "result-$count" "expected-$count" 8 114 292 100
    d=$x_d
    x_less "$d" 0.01 && return 0
    sleep 0.25
  done
  fail "the result screen does not show $count right (differs by $d)"
}

x_close() {
  local limit=${1:-10} _
  xdotool windowactivate --sync "$x_wid" key alt+F4
  for _ in $(seq "$((limit * 10))"); do kill -0 "$x_app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$x_app" 2>/dev/null && fail "the program did not end when its window was closed"
  x_rc=0
  wait "$x_app" || x_rc=$?
}
