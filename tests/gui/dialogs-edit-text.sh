#!/bin/sh
# The host's text editor on a display. EditText2 opens the code editor under the given caption
# with the help panel; typed text comes back after "Speichern + Verlassen" without its trailing
# blanks. EditText3 marks the error's line and character; Escape asks before it discards. The
# code is shown in a fixed-pitch face.
# Usage (through run-dialogs.sh): dialogs-edit-text.sh BRIMVALE_EXE PROBE SHOTS
. "$(dirname "$0")/gui-lib.sh"

cat >"$work/edit.script" <<'SCRIPT'
call DES_Load
call EditText2 "Erste Zeile\n" "Bemerkung bearbeiten" "Hier steht die Hilfe zum Text."
call EditText3 "var a;\na := ;\n" "Code mit Fehler" null "line:2, col:6: syntax error" 2 6
call EditText2 "llllllllllllllllllll\nMMMMMMMMMMMMMMMMMMMM" "Schriftprobe" null
SCRIPT
"$exe" run "$work/edit.script" >"$work/trace" 2>>"$SHOTS/edit-text.log" &
pid=$!

wait_window "Bemerkung bearbeiten" >/dev/null
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 40 "Zweite Zeile   "
sleep 1
shot edit-text-typed
# The source view is white, the code, line numbers and help text dark.
expect_colour edit-text-typed "#ffffff" 100000
xdotool key --clearmodifiers alt+d
sleep 1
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

# Code is shown in its fixed-pitch face (or the system's monospace one where that is missing):
# twenty narrow and twenty wide letters take the same width.
id=$(wait_window "Schriftprobe")
family=$(text_attribute "$pid" text "" family-name)
case "$family" in
"Courier New"*monospace) ;;
*) fail "the code view's font is \"$family\", not Courier New with a monospace fallback" ;;
esac
shot edit-text-font
eval "$(xdotool getwindowgeometry --shell "$id")"
lines=$(/usr/bin/python3 "$(dirname "$0")/ink-lines.py" "$SHOTS/edit-text-font.png" $((X + 24)) $((Y + 30)) \
    $((X + WIDTH - 10)) $((Y + 200)))
[ "$(printf '%s\n' "$lines" | wc -l)" -eq 2 ] || fail "not two lines of code on the screen: $lines"
narrow=$(printf '%s\n' "$lines" | sed -n 1p | cut -d' ' -f4)
left=$(printf '%s\n' "$lines" | sed -n 2p | cut -d' ' -f3)
wide=$(printf '%s\n' "$lines" | sed -n 2p | cut -d' ' -f4)
cell=$(((wide - left) / 20))
[ $((wide - narrow)) -le $((cell + 2)) ] ||
    fail "20 l end at $narrow, 20 M at $wide: the code font is not fixed-pitch (lines: $lines)"
xdotool key --clearmodifiers alt+d
sleep 1
xdotool key --clearmodifiers v
wait_window "Bestätigung" >/dev/null
xdotool key --clearmodifiers Return
wait_gone "Schriftprobe"

wait_process "$pid"
expect_line "$work/trace" '= "Erste Zeile\nZweite Zeile"'
expect_line "$work/trace" '= null'
echo "edit-text: ok"
