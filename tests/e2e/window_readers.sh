# Shared by the desktop matrix (source it after desktop_session.sh): the ways of seeing the
# program's window, one reader each: "x" (an X window, by its properties), "kwin" (KWin's
# scripting), "sway" (its tree) and "screen" (found on the screen by its start screen's picture).
# Each reader READER gives
#   READER_find       whether the window is there now (the start screen shown, for "screen")
#   READER_read       the window as measured now: cx cy cw ch (the client area, in Xvfb's
#                     coordinates or the headless output's), fl fr ft fb (the frame's extents),
#                     maxed and minimised (yes or no); fails when there is nothing to read
#   READER_minimise   asks for the window to be minimised
#   READER_restore    brings it back as a task bar would
#   READER_maximise   asks for it to be maximised (on) or no longer (off); READER_maximise_asked
#                     says how
#   READER_cannot     ACTION (minimise or maximise): prints why the reader cannot ask for it and
#                     succeeds, or fails if it can
# Needs what desktop_session.sh gives, app_id, wm_class, ref (the start screen under openbox)
# and out.
# shellcheck shell=bash
# shellcheck disable=SC2034,SC2154 # the readings are the caller's

# Whether every name given holds a whole number: a reading with a field missing is no reading.
numbers() {
  local v
  for v in "$@"; do [[ ${!v:-} =~ ^-?[0-9]+$ ]] || return 1; done
}
decimals() { # the same, for numbers that may have a fraction
  local v
  for v in "$@"; do [[ ${!v:-} =~ ^-?[0-9]+(\.[0-9]+)?$ ]] || return 1; done
}
# Runs a command on the display the program's X window is on (Xvfb, or the compositor's
# XWayland with its authority file).
on_pdisplay() { DISPLAY=$(ds_var DISPLAY) XAUTHORITY=$(ds_var XAUTHORITY) "$@"; }

# --- X11 properties --------------------------------------------------------------------------
x_find() {
  [ -n "$(ds_var DISPLAY)" ] || return 1
  wid=$(on_pdisplay xdotool search --onlyvisible --class "$wm_class" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ]
}
x_read() {
  local info ext state wm_state
  cx="" cy="" cw="" ch="" fl="" fr="" ft="" fb=""
  info=$(on_pdisplay xwininfo -id "$wid" 2>/dev/null) || return 1
  cx=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  cy=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  cw=$(awk '/^  Width:/ {print $2}' <<<"$info")
  ch=$(awk '/^  Height:/ {print $2}' <<<"$info")
  numbers cx cy cw ch || return 1
  cx=$((s_left + cx)) cy=$((s_top + cy))
  # A window manager that draws no frame sets no extents: the frame is then none.
  ext=$(on_pdisplay xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  IFS=, read -r fl fr ft fb <<<"${ext:-0,0,0,0}"
  numbers fl fr ft fb || return 1
  state=$(on_pdisplay xprop -id "$wid" _NET_WM_STATE 2>/dev/null) || return 1
  maxed=no
  grep -qE 'MAXIMIZED|FULLSCREEN' <<<"$state" && maxed=yes
  wm_state=$(on_pdisplay xprop -id "$wid" WM_STATE 2>/dev/null | awk '/window state:/ { print $3 }')
  case $wm_state in
    Iconic) minimised=yes ;;
    Normal) minimised=no ;;
    *) return 1 ;;
  esac
  x_viewable=$(on_pdisplay xwininfo -id "$wid" 2>/dev/null | awk '/Map State:/ { print $3 }')
}
x_cannot() { return 1; }
x_maximise_asked() { echo "_NET_WM_STATE maximised"; }
x_minimise() { on_pdisplay xdotool windowminimize "$wid"; }
x_restore() { on_pdisplay xdotool windowactivate "$wid" 2>/dev/null || on_pdisplay xdotool windowmap "$wid"; }
x_maximise() { # on or off
  local op=add
  [ "$1" = off ] && op=remove
  on_pdisplay wmctrl -i -r "$wid" -b "$op,maximized_vert,maximized_horz"
}

# --- KWin's scripting ------------------------------------------------------------------------
# KWin tells what it knows of a window through a script of its own, whose prints reach its log.
# A script's last line names it; one that has not answered in time fails, so that no reading is
# ever an old one.
k_serial=0
kwin_script() { # JAVASCRIPT: runs it in KWin; its output lines go to $out/kwin.out
  k_serial=$((k_serial + 1))
  local file=$out/kwin-$k_serial.js bus before _ answered=no
  bus=$(ds_var DBUS_SESSION_BUS_ADDRESS)
  printf '%s\nprint("end %s");\n' "$1" "$k_serial" >"$file"
  rm -f "$out/kwin.out"
  before=$(grep -ac '^js: ' "$out/compositor.log" || true)
  DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.loadScript "string:$file" "string:deroquiz$k_serial" >/dev/null || return 1
  DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.start >/dev/null || return 1
  for _ in $(seq 100); do
    if grep -aq "^js: end $k_serial\$" "$out/compositor.log"; then answered=yes; break; fi
    sleep 0.1
  done
  DBUS_SESSION_BUS_ADDRESS=$bus dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
    org.kde.kwin.Scripting.unloadScript "string:deroquiz$k_serial" >/dev/null || true
  [ "$answered" = yes ] || { echo "note: KWin's script $k_serial did not answer in 10 s"; return 1; }
  grep -a '^js: ' "$out/compositor.log" | tail -n +"$((before + 1))" | sed 's/^js: //' | { grep -v '^end ' || true; } >"$out/kwin.out"
}
# KWin 6 calls its windows by that name; KWin 5 called them clients.
kwin_window_js() {
  printf '%s' 'var w = null, n = 0;
(workspace.windowList ? workspace.windowList() : workspace.clientList()).forEach(function (c) { if (c.resourceClass == "'"$wm_class"'" || c.desktopFileName == "'"$app_id"'") { w = c; n++; } });'
}
kwin_field() { awk -v f="$1" '$1 == f { sub(/^[^ ]+ /, ""); print; exit }' "$out/kwin.out" 2>/dev/null; }
kwin_find() { kwin_read; }
# Maximised is what KWin says of its maximise mode where its scripting tells it (KWin 6), and
# otherwise a frame that fills the area KWin maximises windows to; full screen counts as well.
kwin_read() {
  cx="" cy="" cw="" ch="" fl="" fr="" ft="" fb="" k_count=0
  kwin_script "$(kwin_window_js)
print(\"count \" + n);
if (w) {
  // The buffer is the client area: KWin draws the title bar, the program no shadow.
  var f = w.frameGeometry, g = w.bufferGeometry, a = workspace.clientArea(KWin.MaximizeArea, w);
  print(\"caption \" + w.caption);
  print(\"desktopfile \" + w.desktopFileName);
  print(\"client \" + g.x + \" \" + g.y + \" \" + g.width + \" \" + g.height);
  print(\"frame \" + f.x + \" \" + f.y + \" \" + f.width + \" \" + f.height);
  print(\"area \" + a.x + \" \" + a.y + \" \" + a.width + \" \" + a.height);
  print(\"flags \" + w.maximizable + \" \" + w.resizeable + \" \" + w.minimized + \" \" + w.fullScreen);
  print(\"mode \" + (w.maximizeMode === undefined ? \"unknown\" : w.maximizeMode));
}" || return 1
  k_count=$(kwin_field count)
  numbers k_count || return 1
  # KWin knowing no window of the program is nothing to read: the window has gone.
  [ "$k_count" -gt 0 ] || return 1
  local fx fy fw fh area frame mode
  read -r cx cy cw ch < <(kwin_field client)
  read -r fx fy fw fh < <(kwin_field frame)
  read -r k_maximizable k_resizeable k_minimized k_full < <(kwin_field flags)
  decimals cx cy cw ch fx fy fw fh || return 1
  [[ $k_minimized =~ ^(true|false)$ && $k_full =~ ^(true|false)$ ]] || return 1
  area=$(kwin_field area) frame="$fx $fy $fw $fh" mode=$(kwin_field mode)
  # KWin 6 places windows at fractions of a logical pixel on an output at 150% (a whole number
  # of device pixels): the sums are awk's, and stay whole where the readings are.
  read -r cx cy fx fy ft fl fr fb < <(awk -v l="$s_left" -v t="$s_top" -v cx="$cx" -v cy="$cy" \
    -v cw="$cw" -v ch="$ch" -v fx="$fx" -v fy="$fy" -v fw="$fw" -v fh="$fh" 'BEGIN {
      printf "%.10g %.10g %.10g %.10g %.10g %.10g %.10g %.10g\n", l + cx, t + cy, l + fx, t + fy,
        cy - fy, cx - fx, fx + fw - cx - cw, fy + fh - cy - ch }')
  maxed=no
  if [ "$k_full" = true ] || [ "$frame" = "$area" ] || { [ "$mode" != unknown ] && [ "$mode" != 0 ]; }; then maxed=yes; fi
  minimised=no
  [ "$k_minimized" = true ] && minimised=yes
  return 0
}
kwin_cannot() { return 1; }
kwin_maximise_asked() { echo "KWin setMaximize"; }
kwin_minimise() { kwin_script "$(kwin_window_js)
if (w) w.minimized = true;"; }
kwin_restore() { kwin_script "$(kwin_window_js)
if (w) { w.minimized = false; if (workspace.windowList) workspace.activeWindow = w; else workspace.activeClient = w; }"; }
kwin_maximise() { kwin_script "$(kwin_window_js)
if (w) w.setMaximize($([ "$1" = on ] && echo true || echo false), $([ "$1" = on ] && echo true || echo false));"; }

# --- sway's tree -----------------------------------------------------------------------------
sway_field() { awk -v f="$1" '$1 == f { sub(/^[^ ]+ /, ""); print; exit }' "$out/sway.out" 2>/dev/null; }
sway_find() { sway_read; }
sway_read() {
  cx="" cy="" cw="" ch=""
  w_window >"$out/sway.out" 2>/dev/null || return 1
  [ "$(sway_field windows)" -gt 0 ] 2>/dev/null || return 1
  # The client area: where the content sits, at the surface's own size.
  IFS=, read -r cx cy <<<"$(sway_field at)"
  IFS=x read -r cw ch <<<"$(sway_field surface)"
  numbers cx cy cw ch || return 1
  [ "$cw" -gt 0 ] || return 1
  ft=0 fl=0 fr=0 fb=0 # no borders (the session's configuration)
  maxed=no
  [ "$(sway_field fullscreen_mode)" != 0 ] && maxed=yes
  minimised=no
}
sway_cannot() {
  [ "$1" = minimise ] || return 1
  echo "sway has no minimise"
}
sway_maximise_asked() { echo "asked for 640x480"; }
# sway has no maximise: the nearest request is a larger size, which a fixed window refuses.
sway_maximise() {
  [ "$1" = on ] || return 0
  w_run swaymsg "[app_id=\"$app_id\"] resize set 640 480" >/dev/null
}

# --- the screen ------------------------------------------------------------------------------
# A window with a title bar of its own (Qt draws one where the compositor draws none): the
# client area is where its start screen is on the screen, and the whole window is what differs
# from the desktop shot before the program started (screen_empty). Qt's decoration has borders
# of one width on the left, right and bottom, so the client area's size follows from the two.
# The compositor draws the pointer into its output: it is parked first, as for the empty shot.
screen_find() { screen_read; }
screen_read() {
  local at box bx by bw bh
  cx="" cy="" cw="" ch=""
  park
  screen_shot screen || return 1
  at=$(QT_QPA_PLATFORM=offscreen "$x_tool" find "$out/screen.png" "$ref" 2>/dev/null) || return 1
  read -r cx cy <<<"$at"
  box=$(QT_QPA_PLATFORM=offscreen "$x_tool" bounds "$out/screen_empty.png" "$out/screen.png" 2>/dev/null) || return 1
  read -r bx by bw bh <<<"$box"
  numbers cx cy bx by bw bh || return 1
  fl=$((cx - bx)) ft=$((cy - by))
  fr=$fl fb=$fl
  cw=$((bw - fl - fr)) ch=$((bh - ft - fb))
  maxed=no
  [ "$bw" -ge "$s_width" ] && [ "$bh" -ge "$s_height" ] && maxed=yes
  minimised=no
}
screen_cannot() {
  case $1 in
    minimise) echo "nothing here restores a minimised window without a shell (no task bar, no dock)" ;;
    maximise) echo "the compositor takes no request from outside" ;;
  esac
}
