#!/usr/bin/env bash
# The real program with fonts missing: none of the named family (MS Sans Serif, never there),
# only DejaVu, everything but Liberation, or no font at all. It must open its window, draw
# its text with whatever face is left (with none left, Qt draws a box for each letter), take
# a few clicks and exit cleanly.
#   e2e_fonts.sh CASE PROGRAM E2ETOOL OUTDIR      CASE: system, dejavu-only, no-liberation, no-fonts
set -euo pipefail
if [ -z "${E2E_IN_SESSION:-}" ]; then
  E2E_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
case=$1 program=$2 x_tool=$3 out=$4
rm -rf "$out" && mkdir -p "$out/fontcache"
source "$(dirname "$0")/../e2e/xsession.sh"

# The font configuration of each case but the first, which keeps the machine's own.
config() {
  echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd"><fontconfig>'
  # The cache goes to the test's folder, not to the user's.
  echo "<cachedir>$out/fontcache</cachedir>"
  case $case in
    dejavu-only) echo '<dir>/usr/share/fonts/truetype/dejavu</dir>' ;;
    no-liberation)
      echo '<include ignore_missing="no">/etc/fonts/fonts.conf</include>'
      echo '<selectfont><rejectfont><glob>*/liberation*</glob><pattern><patelt name="family"><string>Liberation Sans</string></patelt></pattern></rejectfont></selectfont>'
      ;;
    no-fonts) ;;
  esac
  echo '</fontconfig>'
}
case $case in
  system) ;;
  dejavu-only | no-liberation | no-fonts)
    config >"$out/fonts.conf"
    export FONTCONFIG_FILE="$out/fonts.conf"
    ;;
  *) fail "unknown case $case" ;;
esac
if [ -n "${FONTCONFIG_FILE:-}" ]; then
  echo "fonts seen by fontconfig: $(fc-list : family | sort -u | tr '\n' ';')"
fi
# The face the labels' font resolves to, as fontconfig matches it.
echo "MS Sans Serif resolves to: $(fc-match 'MS Sans Serif' 2>/dev/null || echo none)"

x_start "$out"
x_launch "$out/program.log" "$program"

# НАЧАТЬ turns red under the pointer: its letters (or their boxes) change colour.
start_box=(56 144 137 33)
xdotool mousemove 1020 760
x_settle yellow
xdotool mousemove --window "$x_wid" 120 160
x_settle red
x_diff yellow red "${start_box[@]}"
lit=$x_d
echo "$case: the start label's box changes by $lit when lit"
awk -v d="$lit" 'BEGIN { exit !(d > 0.05) }' || fail "no text is drawn on the start label"

# A few questions answered, the window still there, then a clean close.
x_click 70 150
for n in 1 2 3; do x_click $((100 + n * 60)) 102; done
x_alive "after the clicks"
[ "$(x_map_state)" = IsViewable ] || fail "the window is gone after the clicks"
x_settle question
x_close 20
[ "$x_rc" = 0 ] || fail "exit code $x_rc"
echo "fonts ($case): the window opened, drew its text and closed with exit code 0"
