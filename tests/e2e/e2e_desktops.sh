#!/usr/bin/env bash
# End to end on the desktops Debian ships: the real program started as that desktop's session
# starts a program, under the desktop's own window manager or compositor, driven by real X input
# on a virtual display and read back from the X server, the compositor or the screen. It prints
# one line a check, "DESKTOP | CHECK | MEASURED | PASS, FAIL or SKIP (why)", and fails if a check
# failed on a desktop that is checked, or if the desktop could not be started.
#   e2e_desktops.sh DESKTOP PROGRAM E2ETOOL OUTDIR
#   e2e_desktops.sh --list      the desktops of the table, one a line
# The sessions are started by desktop_session.sh, the window is read by window_readers.sh; what
# is checked is below the table.
# shellcheck disable=SC2034 # x_out, x_screen, x_wm and x_pids are read by xsession.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The desktops: the name; the session (x11, nested or headless, see desktop_session.sh; the
# GNOME row on a mutter without a nested mode is virtual, below); whether a failure fails the
# test (check) or the desktop is only reported (report: see known below); the
# XDG_CURRENT_DESKTOP its session sets; the screen's scale (1 is 100%; see scaled rows below);
# the readers that look for the program's window, in turn (see window_readers.sh); and the
# window manager's or compositor's command.
desktops=$(
  cat <<'TABLE'
openbox            x11      check   -       1    x         openbox
mutter-x11         x11      check   GNOME   1    x         mutter --x11 --replace
kwin-x11           x11      check   KDE     1    x         kwin_x11
xfwm4              x11      check   XFCE    1    x         xfwm4
mutter-wayland     nested   check   GNOME   1    x,screen  mutter --nested --wayland
kwin-wayland       nested   check   KDE     1    x,kwin    kwin_wayland --xwayland --no-lockscreen
weston             nested   report  -       1    x,screen  weston --backend=x11-backend.so --xwayland --idle-time=0
sway               headless check   sway    1    sway      sway
openbox-200        x11      check   -       2    x         openbox
mutter-wayland-200 nested   check   GNOME   2    x,screen  mutter --nested --wayland
kwin-wayland-200   nested   check   KDE     2    x,kwin    kwin_wayland --xwayland --no-lockscreen
kwin-wayland-150   nested   check   KDE     1.5  x,kwin    kwin_wayland --xwayland --no-lockscreen
sway-200           headless check   sway    2    sway      sway
sway-150           headless check   sway    1.5  sway      sway
TABLE
)
# A row at a scale above 100% checks only what the scale can break: the size, that it is fixed,
# its place, the maximise request, and that the start screen and a question show the pictures'
# copies at twice the size (detail, below). The compositors scale their output, at a whole or a
# fractional scale; an X server has no scale, and is told it by Xft.dpi (96 times the scale),
# which the desktop's settings daemon sets (GNOME's sets it on its XWayland too). The output is
# 640x480 logical pixels, so that its device pixels fit on Xvfb's screen.
# What a desktop that is only reported is known to do otherwise, check by check. Weston's X11
# window manager maximises a fixed window when asked, cannot minimise, and sets no frame
# extents, so its close box cannot be found.
declare -A known=(
  [weston]="maximise request,minimise,close box"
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
read -r _ kind gate current_desktop scale readers _ <<<"$row"
read -r -a wm <<<"$(cut -d' ' -f7- <<<"$(tr -s ' ' <<<"$row")")"
IFS=, read -r -a readers <<<"$readers"
# mutter 50 has dropped its X11 mode and its nested one (GNOME is Wayland only from then on):
# there GNOME on Wayland runs on mutter's headless backend instead (gnomesession.sh), and the
# X11 row, which no longer has a mutter to run, is skipped (exit code 77).
mutter_has() { grep -qE -- "^ *$1( |\$)" <<<"$(mutter --help 2>&1)"; }
if [ "${wm[0]}" = mutter ] && ! mutter_has "${wm[1]}"; then
  if [[ $desktop == mutter-wayland* ]] && [ "$scale" != 1 ]; then
    # The dummy monitor's variables scale a nested mutter's monitor only; the virtual monitor of
    # its headless backend would be scaled through a monitor configuration, which this row does
    # not make yet.
    echo "$desktop: skipped, this mutter has no ${wm[1]}, and its virtual monitor is not scaled here"
    exit 77
  elif [[ $desktop == mutter-wayland* ]] && mutter_has --headless && mutter_has --virtual-monitor; then
    kind=virtual
  else
    echo "$desktop: skipped, this mutter has no ${wm[1]}"
    exit 77
  fi
fi
rm -rf "$out" && mkdir -p "$out/ref"
source "$here/xsession.sh"
source "$here/waylandsession.sh"
source "$here/desktop_session.sh"
source "$here/window_readers.sh"
trap on_exit EXIT
# The desktops keep their settings in the home: each row has one of its own.
ds_home "$out"
at_scale() { awk -v n="$1" -v s="$scale" 'BEGIN { printf "%d", n * s + 0.5 }'; } # N times the scale, rounded
if [ "$scale" != 1 ]; then
  ds_scale=$scale
  s_width=$(at_scale 640) s_height=$(at_scale 480)
fi

# What the desktop entry names the program by: its file name on Wayland, its window class on X11.
app_id=io.github.deroquiz
wm_class=$(awk -F= '$1 == "StartupWMClass" { print $2 }' "$here/../../packaging/$app_id.desktop")

failures=0 known_found=0
report() {
  local check=$1 measured=$2 verdict=$3
  if [[ $verdict == FAIL* ]] && [ "$gate" = report ] && [[ ",${known[$desktop]:-}," == *",$check,"* ]]; then
    verdict="FAIL, known here (reported only)"
    known_found=$((known_found + 1))
  elif [[ $verdict == FAIL* ]]; then
    failures=$((failures + 1))
  fi
  printf '%-15s | %-22s | %-40s | %s\n' "$desktop" "$check" "$measured" "$verdict"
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
# The summary, and the exit code: 0 when every check passed, 1 when one failed. A desktop that
# is only reported (not one a player is expected to run the quiz on) gives CTest's skip code (77)
# whatever it found: its lines say what it does otherwise, and which of that is known for it, but
# it fails no run, since its next release may change what it does without the program being at
# fault. A desktop that could not be started fails the run through fail, which exits before the
# summary's verdict.
finished=0
finish() {
  finished=1
  echo "$desktop: $failures failed$([ "$known_found" = 0 ] || echo ", $known_found more as known")"
  [ "$gate" = report ] && { echo "$desktop is reported only"; exit 77; }
  [ "$failures" = 0 ] || exit 1
  exit 0
}
# However the script ends, it ends with a FAIL line and the summary. fail (xsession.sh) prints
# its own FAIL line; a command that failed under set -e is named here, with its line.
set -E
last_error=""
trap 'last_error="line $LINENO: $BASH_COMMAND"' ERR
on_exit() {
  local rc=$?
  trap - ERR
  if [ "$finished" = 0 ] && [ "$rc" != 0 ]; then
    [ -n "$last_error" ] && report script "ended early, exit code $rc, at $last_error" FAIL
    echo "$desktop: $failures failed"
  fi
  if declare -F g_stop >/dev/null; then g_stop; fi
  w_cleanup
  exit "$rc"
}

# --- the reference: the start screen and question 3 under openbox, as the X tests see them ---
# (a scaled row compares with the pictures themselves instead)
if [ "$scale" = 1 ]; then
  x_out=$out/ref
  x_start "$out/ref"
  x_launch "$out/ref/program.log" "$program"
  x_settle start
  x_click 70 150 # НАЧАТЬ
  sleep 0.3
  x_click 150 102
  sleep 0.3
  x_click 200 158
  x_settle question
  x_close
  x_cleanup
fi
x_pids=() x_log="" x_out=$out
ref=$out/ref/start.png

# --- the session and the program ---------------------------------------------------------------
ds_start "$kind" "${wm[@]}"
if [ "$scale" != 1 ] && { [ "$kind" = x11 ] || [ "$current_desktop" = GNOME ]; }; then
  printf -v resources 'Xft.dpi:\t%s\n' "$(at_scale 96)"
  on_pdisplay xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$resources" ||
    fail "cannot set Xft.dpi on $(ds_var DISPLAY)"
fi
park
[[ " ${readers[*]} " == *" screen "* ]] && { screen_shot screen_empty || fail "no shot of the empty desktop"; }

# The window as measured now, by the reader that found it.
read_window() { "${mode}_read"; }
# Reads the window until four readings a quarter second apart agree: the desktop has done what
# it was asked. Fails when there is nothing to read (the window is gone) or it keeps changing;
# unsettled then says which.
still() {
  local last="" now _ same=0
  unsettled=""
  for _ in $(seq 60); do
    read_window || { unsettled="gone: the '$mode' reader finds no window to read"; return 1; }
    now="$cx $cy $cw $ch $fl $fr $ft $fb $maxed $minimised"
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    [ "$same" -ge 3 ] && return 0
    last=$now
    sleep 0.25
  done
  unsettled="still changing after 15 s (last read: ${cx:-?},${cy:-?} ${cw:-?}x${ch:-?})"
  return 1
}
measure() { still || abandon window "$unsettled"; }
# Waits, at most 5 s, until a reading meets the condition given.
await_reading() {
  local _
  for _ in $(seq 20); do
    read_window && "$@" && return 0
    sleep 0.25
  done
  return 1
}

app=""
launch() {
  ds_launch "$program"
  local tries r
  mode=""
  for tries in $(seq 150); do
    kill -0 "$app" 2>/dev/null || abandon window "the program ended: $(tail -n 3 "$out/program.log" | tr '\n' ' ')"
    for r in "${readers[@]}"; do
      # The screen is looked at only once the window has had time to appear to another reader.
      [ "$r" = screen ] && [ "${#readers[@]}" -gt 1 ] && [ "$tries" -le 25 ] && continue
      if "${r}_find"; then mode=$r; break 2; fi
    done
    sleep 0.2
  done
  [ -n "$mode" ] || abandon window "no window in 30 s"
  # The window manager frames it and tells it what it may do.
  measure
}

# ==============================================================================================
launch
echo "$desktop: the program's window is read as '$mode' ($([ "$mode" = x ] && echo "X window $wid on $(ds_var DISPLAY)"))"
# An X window is measured in the X server's pixels, which are the device's; a compositor's
# reader measures in logical pixels, each of them the scale's number of device pixels.
[ "$mode" = x ] || ds_units=$scale
# KWin 6's nested backend takes --scale for the size of its window on Xvfb alone: its output
# would keep a scale of 1 (a 1280x960 window an output of 1280x960 logical pixels), and takes
# the scale from the output configuration desktop_session.sh writes for it. A KWin that took
# neither would show the program unscaled, and the row is skipped there.
if [ "$mode" = kwin ] && [ "$scale" != 1 ]; then
  read -r _ _ area_w area_h < <(kwin_field area)
  if [ "${area_w:-}x${area_h:-}" != "$(ds_logical "$s_width")x$(ds_logical "$s_height")" ]; then
    echo "$desktop: skipped, KWin's output is ${area_w:-?}x${area_h:-?} logical pixels in a window of ${s_width}x$s_height: it did not take the scale $scale"
    finished=1
    exit 77
  fi
fi

# --- caption, icon, class --------------------------------------------------------------------
case $mode in
  x)
    props=$(on_pdisplay xprop -id "$wid") || abandon window "no properties to read"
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
want=400x300
[ "$mode" = x ] && want="$(at_scale 400)x$(at_scale 300)"
case $mode in
  x)
    hints=$(grep -E 'program specified (minimum|maximum) size' "$out/xprop.txt" | tr -s ' ' | tr '\n' ';' || true)
    fixed=no
    grep -q "minimum size: ${want/x/ by }" <<<"$hints" && grep -q "maximum size: ${want/x/ by }" <<<"$hints" && fixed=yes
    pass_if size "$size$([ "$scale" = 1 ] || echo " X pixels at $scale"), least = greatest: $fixed" [ "$size" = "$want" -a "$fixed" = yes ]
    ;;
  kwin) pass_if size "$size, resizeable $k_resizeable" [ "$size" = 400x300 -a "$k_resizeable" = false ] ;;
  screen) pass_if size "$size, within a frame of $fl px (top $ft px)" [ "$size" = 400x300 ] ;;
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
# How many pixels of a shot differ from the reference's. KWin 6.7 rounds the window's bottom
# corners, over the client area: there the pixels within 8 px of those two corners are the
# desktop's, and all the others must agree.
kwin_corners=no
if [ "$desktop" = kwin-x11 ] && dpkg --compare-versions \
  "$(dpkg-query -W -f='${Version}' kwin-x11 2>/dev/null | sed 's/^[0-9]*://')" ge 6.7; then
  kwin_corners=yes
fi
against_ref() { # CHECK NAME
  local n corners
  n=$(differing "$2" "ref/$2")
  if [ "$kwin_corners" = yes ] && [ "$n" != 0 ]; then
    corners=$n
    n=$(($(differing "$2" "ref/$2" 400 292) + $(QT_QPA_PLATFORM=offscreen "$x_tool" diff "$out/$2.png" \
      "$out/ref/$2.png" 8 292 384 8 | awk '{ printf "%d", $1 * 384 * 8 + 0.5 }')))
    pass_if "$1" "$n of 120000 differ outside the rounded corners, $corners in all" [ "$n" = 0 ]
  else
    pass_if "$1" "$n of 120000 pixels differ from openbox's" [ "$n" = 0 ]
  fi
}
# On a scaled screen: the client area's detail. Its size in device pixels is not checked apart:
# under X the size check has read it already, and a compositor's shot is its own report of the
# window, times the scale, whatever the program drew. The detail is what shows the program drew
# at the device pixels: on an output left unscaled it fails. The pictures there must be drawn
# from their copies at twice the size: the shot must be nearer to that copy than to any
# enlargement of the 400x300 picture, by at least half as much again, and off that enlargement
# by 1 of 255 or more (a program that draws the 400x300 pictures enlarged is off it by 0.00 at
# 200% and at 150%). The boxes hold picture and no text: the curtains on the start screen, the
# band below the third answer on a question.
detail() { # CHECK NAME X Y W H [PICTURE NOT EXPECTED]
  local got name fine coarse
  got=$(QT_QPA_PLATFORM=offscreen "$x_tool" detail "$out/$2.png" "$3" "$4" "$5" "$6" 2>"$out/$2.detail.log") ||
    { report "$1" "no measure: $(tail -n 1 "$out/$2.detail.log")" FAIL; return; }
  read -r name fine coarse <<<"$got"
  pass_if "$1" "$name: $fine from its @2x copy, $coarse from it enlarged" \
    awk -v f="$fine" -v c="$coarse" -v n="$name" -v x="${7:-}" 'BEGIN { exit !(c >= 1 && c >= 1.5 * f && n != x) }'
}
park
if ! settle start; then
  report "start screen" "kept changing" FAIL
elif [ "$scale" = 1 ]; then
  against_ref "start screen" start
else
  detail "start screen detail" start 200 0 200 100
fi

# --- a maximise request ----------------------------------------------------------------------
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
    ;;
  kwin)
    pass_if "allowed actions" "maximizable $k_maximizable, resizeable $k_resizeable" \
      [ "$k_maximizable" = false -a "$k_resizeable" = false ]
    ;;
  sway) skip "allowed actions" "sway has no maximise; it floats the window for its fixed size" ;;
  screen) skip "allowed actions" "a native Wayland window: no window manager's actions to read" ;;
esac
# sway keeps the window's size, but may place it anew in the room it gave: there only the size
# is compared.
kept() { if [ "$mode" = sway ]; then echo "${cw}x$ch"; else echo "$cx,$cy ${cw}x$ch"; fi; }
before=$(kept)
if why=$("${mode}_cannot" maximise); then
  skip "maximise request" "$why"
elif ! "${mode}_maximise" on >/dev/null; then
  report "maximise request" "the request failed" FAIL
else
  measure
  pass_if "maximise request" "$("${mode}_maximise_asked"): $cx,$cy ${cw}x$ch, maximised: $maxed" \
    [ "$(kept)" = "$before" -a "$maxed" = no ]
  if [ "$maxed" = yes ]; then # undone, so that the checks below see the window as it was
    "${mode}_maximise" off >/dev/null || true
    measure
  fi
fi

# --- minimise keeps the quiz where it was ----------------------------------------------------
# The quiz is taken to question 3 first, and the clicks must have got there: the question
# counter reads as it does after the same clicks under openbox, in the reference (the picture
# behind a question is drawn at random, the counter lies on the same ticket in every one).
# Then the window is minimised, brought back, and must show question 3 as it was.
counter_differing() { # how many pixels of the counter differ from the reference's, or "unknown"
  local share
  share=$(QT_QPA_PLATFORM=offscreen "$x_tool" diff "$out/question.png" "$out/ref/question.png" 300 278 96 20 2>/dev/null) &&
    [ -n "$share" ] || { echo unknown; return; }
  awk -v s="$share" 'BEGIN { printf "%d", s * 96 * 20 + 0.5 }'
}
minimised_now() { [ "$minimised" = yes ]; }
restored_now() { [ "$minimised" = no ] && { [ "$mode" != x ] || [ "$x_viewable" = IsViewable ]; }; }
if [ "$scale" != 1 ]; then
  # A question, reached by real clicks where the desktop takes them: its picture is one of the
  # questions' (never the start screen's) and holds the same detail.
  if [ "$mode" = sway ]; then
    skip "question detail" "headless sway has no pointer"
  else
    click_client 70 150 # НАЧАТЬ
    park
    if settle question; then
      detail "question detail" question 16 226 240 48 fon
    else
      report "question detail" "the question kept changing" FAIL
    fi
  fi
  kill -TERM "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  finish
elif why=$("${mode}_cannot" minimise); then
  skip minimise "$why"
else
  click_client 70 150 # НАЧАТЬ
  click_client 150 102
  click_client 200 158
  park
  if ! settle question; then
    report minimise "question 3 kept changing" FAIL
  elif [ "$(counter_differing)" != 0 ]; then
    report minimise "the clicks did not reach question 3: $(counter_differing) of the counter's 1920 pixels differ from openbox's" FAIL
  elif ! "${mode}_minimise" >/dev/null; then
    report minimise "the request to minimise failed" FAIL
  elif ! await_reading minimised_now; then
    report minimise "not minimised after 5 s" FAIL
  elif ! "${mode}_restore" >/dev/null; then
    report minimise "the request to restore failed" FAIL
  elif ! await_reading restored_now; then
    report minimise "not restored after 5 s (minimised: ${minimised:-unknown})" FAIL
  else
    measure
    park
    if settle restored; then
      n=$(differing restored question)
      pass_if minimise "minimised, then restored; $n pixels differ at question 3" [ "$n" = 0 ]
    else
      report minimise "kept changing once restored" FAIL
    fi
  fi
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
moved=() minimised_at=() shaded=() off=() spots=0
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
  if ! read_window; then
    # Nowhere on the screen: minimised, with nothing here to bring it back.
    screen_shot "gone-$rel"
    minimised_at+=("$rel")
    relaunch
    continue
  fi
  if [ "$minimised" = yes ]; then
    minimised_at+=("$rel")
    "${mode}_restore" >/dev/null || true
    # Shown again is not yet in place: openbox animates the restore, moving the frame on its way
    # back, so the window is read until it has stopped.
    await_reading restored_now && still || true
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
[ ${#minimised_at[@]} -gt 0 ] && measured+="; minimised at ${minimised_at[*]}"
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
  still || found=no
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
