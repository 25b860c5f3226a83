# Shared by the Wayland tests (source it): a real compositor, sway, on a headless output drawn
# by the pixman renderer, and programs run on it. sway refuses to run as root, so as root the
# compositor and everything on it run as an unprivileged user made for the tests.
#   w_start OUTDIR        starts sway (its log goes to OUTDIR); exports nothing
#   w_stage PROGRAM       sets w_program to a path of PROGRAM that user can run
#   w_run CMD...          runs CMD as that user in the compositor's environment
#   w_launch LOG CMD...   the same in the background, inside a session bus; w_app is its pid
#   w_tree                the compositor's tree of windows as JSON
# Every failure ends the script through fail; every process started here ends with the script.
# shellcheck shell=bash

w_user=deroquiz-wayland
w_pids=()
w_base=""
w_log=""

# Whether a process of the group led by $1 still runs (a zombie waits only to be collected).
w_group_runs() {
  # After the name in brackets, a process's stat line gives its state, parent and group.
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } |
    awk -v g="$1" '{ sub(/^.*\) /, "") } $3 == g && $1 != "Z" { found = 1 } END { exit !found }'
}

w_cleanup() {
  local p _ running
  # Each process started here leads a process group of its own, which takes its children
  # (a session bus, the program) down with it.
  for p in "${w_pids[@]}"; do kill -TERM -- "-$p" 2>/dev/null || true; done
  for _ in $(seq 50); do
    running=0
    for p in "${w_pids[@]}"; do w_group_runs "$p" && running=1; done
    [ "$running" = 0 ] && break
    sleep 0.1
  done
  for p in "${w_pids[@]}"; do kill -KILL -- "-$p" 2>/dev/null || true; done
  for p in "${w_pids[@]}"; do wait "$p" 2>/dev/null || true; done
  w_pids=()
  [ -n "$w_base" ] && rm -rf "$w_base"
  w_base=""
  if declare -F x_cleanup >/dev/null; then x_cleanup; fi
}
trap w_cleanup EXIT

if ! declare -F fail >/dev/null; then
  fail() {
    echo "FAIL: $*"
    if [ -n "$w_log" ] && [ -s "$w_log" ]; then tail -n 40 "$w_log" | sed 's/^/program: /'; fi
    exit 1
  }
fi

w_ensure_user() {
  id -u "$w_user" >/dev/null 2>&1 && return 0
  # Two tests may get here at once; one of them makes the user.
  useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
    --comment "deroquiz tests on Wayland" "$w_user" 2>/dev/null || true
  id -u "$w_user" >/dev/null 2>&1 ||
    fail "cannot create the user $w_user for the compositor (useradd: the Debian package passwd)"
}

# The command prefix that runs a program as the compositor's user with only its environment:
# a home and runtime directory of its own, the compositor's sockets once it runs, the locale,
# the toolkit's and the sanitizers' settings the caller gave, and the test's scope (scoped.sh).
w_env() {
  w_cmd=()
  if [ "$(id -u)" = 0 ]; then w_cmd=(setpriv --reuid="$w_user" --regid="$w_user" --init-groups); fi
  w_cmd+=(env -i HOME="$w_base/home" XDG_RUNTIME_DIR="$w_base/run" PATH=/usr/local/bin:/usr/bin:/bin
    LANG="${LANG:-C.UTF-8}")
  if [ -n "${w_display:-}" ]; then w_cmd+=(WAYLAND_DISPLAY="$w_display" SWAYSOCK="$w_swaysock"); fi
  local name
  while IFS= read -r name; do
    w_cmd+=("$name=${!name}")
  done < <(compgen -e | grep -E '^(QT_|ASAN_|UBSAN_|LSAN_|LC_|DEROQUIZ_TEST_SCOPES$)')
}

w_start() {
  local out=$1 owner _
  w_display="" w_swaysock=""
  command -v sway >/dev/null || fail "sway is missing: install the Debian package sway"
  owner=$(id -un)
  if [ "$(id -u)" = 0 ]; then
    w_ensure_user
    owner=$w_user
  fi
  w_base=$(mktemp -d /tmp/deroquiz-wayland.XXXXXX)
  chmod 755 "$w_base"
  mkdir -m 700 "$w_base/run" "$w_base/home"
  chown "$owner:" "$w_base/run" "$w_base/home"

  # One output the size of the X tests' screen, unless the caller gives a mode (w_output_mode,
  # in device pixels) and a scale (w_output_scale); no bar, wallpaper or borders, so that what a
  # window shows is its surface alone; no XWayland, so that only native clients can appear.
  # The configuration lies in the compositor's own folder, which its user can read wherever
  # the build tree is.
  cat >"$w_base/sway.config" <<CONFIG
xwayland disable
output * mode ${w_output_mode:-1024x768} position 0 0${w_output_scale:+ scale $w_output_scale}
default_border none
default_floating_border none
CONFIG
  cp "$w_base/sway.config" "$out/sway.config"

  w_env
  # wlroots keeps the output's buffers in shared memory.
  "${w_cmd[@]}" test -w /dev/shm || fail "$owner cannot write to /dev/shm, where the compositor draws"
  # The headless backend needs no GPU, no seat and no input devices.
  setsid "${w_cmd[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway --config "$w_base/sway.config" >"$out/sway.log" 2>&1 &
  w_sway=$!
  w_pids+=("$w_sway")
  for _ in $(seq 200); do
    kill -0 "$w_sway" 2>/dev/null || break
    w_swaysock=$(compgen -G "$w_base/run/sway-ipc.*.sock" | head -n 1 || true)
    w_display=$(compgen -G "$w_base/run/wayland-*" | grep -v '\.lock$' | head -n 1 || true)
    w_display=${w_display##*/}
    if [ -n "$w_swaysock" ] && [ -n "$w_display" ]; then
      w_env
      "${w_cmd[@]}" swaymsg -t get_version >/dev/null 2>&1 && return 0
    fi
    sleep 0.1
  done
  tail -n 20 "$out/sway.log" | sed 's/^/sway: /'
  fail "sway did not start on a headless output"
}

w_stage() {
  w_program=$1
  w_env
  "${w_cmd[@]}" test -x "$w_program" 2>/dev/null && return 0
  # A build tree the compositor's user cannot reach, such as one in root's private home: the
  # programs are self-contained, so a copy in the compositor's folder runs the same.
  mkdir -p "$w_base/bin"
  w_program=$w_base/bin/$(basename "$1")
  cp "$1" "$w_program" && chmod 755 "$w_program" || fail "cannot copy $1 for $w_user"
  "${w_cmd[@]}" test -x "$w_program" || fail "$w_user cannot run $w_program"
}

w_run() {
  w_env
  "${w_cmd[@]}" "$@"
}

w_launch() {
  w_log=$1
  shift
  w_env
  setsid "${w_cmd[@]}" dbus-run-session -- "$@" >"$w_log" 2>&1 &
  w_app=$!
  w_pids+=("$w_app")
}

w_tree() {
  w_run swaymsg -t get_tree
}

# The program's window as the compositor holds it, one "field value" line each: how many
# client windows there are, and of the first its app_id, name, type, shell, fullscreen_mode,
# surface (WxH, the surface itself, whatever room sway gives it), content (WxH) and at (X,Y, the
# content's place on the output).
w_window() {
  w_tree | /usr/bin/python3 -c '
import json, sys
def views(node):
    if node.get("pid") is not None:
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
found = list(views(json.load(sys.stdin)))
print("windows", len(found))
for v in found[:1]:
    for field in ("app_id", "name", "type", "shell", "fullscreen_mode"):
        print(field, v.get(field))
    g, r, w = v["geometry"], v["rect"], v["window_rect"]
    print("surface", "%dx%d" % (g["width"], g["height"]))
    print("content", "%dx%d" % (w["width"], w["height"]))
    print("at", "%d,%d" % (r["x"] + w["x"], r["y"] + w["y"]))
'
}
