#!/bin/sh
# Dialogs built from their controllers' fields on a display. The text line's property dialog
# opens with its first field focused and selected: a typed position confirmed with Enter moves
# the object, Escape leaves it. The settings' mnemonic Alt+V ticks "Objekte dynamisch vergrößern".
# Usage (under xvfb-run and dbus-run-session): property-dialog.sh BRIMVALE_EXE PROBE SHOTS
set -u
probe=$2
SHOTS=$3
. "$(dirname "$0")/gui-lib.sh"
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

"$probe" text-line >"$work/confirmed" 2>"$work/stderr" &
pid=$!
wait_window "Eigenschaften des Textfeldes" >/dev/null
xdotool type --delay 40 "25,5"
sleep 0.5
shot property-dialog-typed
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/confirmed" 'confirmed=1 text="Alt" x=25.5 y=30.0'

"$probe" text-line >"$work/cancelled" 2>"$work/stderr" &
pid=$!
wait_window "Eigenschaften des Textfeldes" >/dev/null
xdotool type --delay 40 "99"
xdotool key --clearmodifiers Escape
wait_process "$pid"
expect_line "$work/cancelled" 'confirmed=0 text="Alt" x=20.0 y=30.0'

"$probe" settings >"$work/settings" 2>"$work/stderr" &
pid=$!
wait_window "Einstellungen" >/dev/null
xdotool type --delay 40 "12,5"
xdotool key --clearmodifiers alt+v
sleep 0.5
shot settings-dialog
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/settings" 'confirmed=1 OffsetX=12.5 DoFieldResize=1'
echo "property-dialog: ok"
