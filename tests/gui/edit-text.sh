#!/bin/sh
# The host's text editor on a display. EditText2 opens the code editor under the given caption
# with the help panel; typed text comes back after "Speichern + Verlassen" without its trailing
# blanks. EditText3 marks the error's line and character; Escape asks before it discards.
# Usage (under xvfb-run and dbus-run-session): edit-text.sh BRIMVALE_EXE PROBE SHOTS
set -u
exe=$1
SHOTS=$3
. "$(dirname "$0")/gui-lib.sh"
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

cat >"$work/edit.script" <<'SCRIPT'
call DES_Load
call EditText2 "Erste Zeile\n" "Bemerkung bearbeiten" "Hier steht die Hilfe zum Text."
call EditText3 "var a;\na := ;\n" "Code mit Fehler" null "line:2, col:6: syntax error" 2 6
SCRIPT
"$exe" run "$work/edit.script" >"$work/trace" 2>"$work/stderr" &
pid=$!

wait_window "Bemerkung bearbeiten" >/dev/null
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 40 "Zweite Zeile   "
sleep 0.5
shot edit-text-typed
# The source view is white, the code, line numbers and help text dark.
expect_colour edit-text-typed "#ffffff" 100000
xdotool key --clearmodifiers alt+d
sleep 0.5
xdotool key --clearmodifiers s
wait_gone "Bemerkung bearbeiten"

wait_window "Code mit Fehler" >/dev/null
shot edit-text-error
# The line with the error has a light red background, its wrong character a strong red one.
expect_colour edit-text-error "#ffd0d0" 1000
expect_colour edit-text-error "#e02020" 20
xdotool key --clearmodifiers Escape
wait_window "Bestätigung" >/dev/null
shot edit-text-discard
xdotool key --clearmodifiers Return
wait_gone "Code mit Fehler"

wait_process "$pid"
expect_line "$work/trace" '= "Erste Zeile\nZweite Zeile"'
expect_line "$work/trace" '= null'
echo "edit-text: ok"
