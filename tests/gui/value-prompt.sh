#!/bin/sh
# The value prompt of ParameterEingabe on a display: a typed value confirmed with Enter comes
# back with the remember flag set; Escape gives the empty value and clears the flag.
# Usage (under xvfb-run and dbus-run-session): value-prompt.sh BRIMVALE_EXE PROBE SHOTS
set -u
exe=$1
SHOTS=$3
. "$(dirname "$0")/gui-lib.sh"
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

cat >"$work/prompt.script" <<'SCRIPT'
call DES_Load
call ParameterEingabe "Zeugnisdatum" "Datum der Zeugnisausgabe:" "01.02.2027" false
call ParameterEingabe "Zeugnisdatum erneut" "Datum der Zeugnisausgabe:" "01.02.2027" true
SCRIPT
"$exe" run "$work/prompt.script" >"$work/trace" 2>"$work/stderr" &
pid=$!

wait_window "Zeugnisdatum" >/dev/null
# The default value is selected, so typing replaces it.
xdotool type --delay 40 "15.07.2027"
sleep 0.5
shot value-prompt-typed
expect_colour value-prompt-typed "#ffffff" 1000
xdotool key --clearmodifiers Return
wait_gone "Zeugnisdatum"

# The second prompt has a title of its own: with the same title it could pass for the first.
wait_window "Zeugnisdatum erneut" >/dev/null
xdotool type --delay 40 "verworfen"
xdotool key --clearmodifiers Escape
wait_gone "Zeugnisdatum erneut"

wait_process "$pid"
expect_line "$work/trace" '= "15.07.2027" remember=1'
expect_line "$work/trace" '= "" remember=0'
echo "value-prompt: ok"
