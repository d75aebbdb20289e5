#!/bin/sh
# The list choice and the macro messages window on a display: Down/Down and Enter chooses the
# entry under the cursor, Escape chooses nothing, a double click confirms the entry clicked; the
# messages window shows its caption and texts and closes with Enter.
# Usage (through run-dialogs.sh): dialogs-lists.sh BRIMVALE_EXE PROBE SHOTS
. "$(dirname "$0")/gui-lib.sh"

# Starts the probe in mode $1 in the background, its output in $work/$1.out.
start_probe() {
    "$probe" "$@" >"$work/$1.out" 2>>"$SHOTS/lists.log" &
    pid=$!
}

# The keyboard: the cursor starts on the first entry or before it, so two steps down land on
# the second or the third; either way it is an entry, not -1.
start_probe list
wait_window "Klasse wählen" >/dev/null
xdotool key --clearmodifiers Down
xdotool key --clearmodifiers Down
sleep 0.5
shot list-keyboard
xdotool key --clearmodifiers Return
wait_gone "Klasse wählen"
wait_process "$pid"
grep -qxE 'chosen=(1|2)' "$work/list.out" || {
    cat "$work/list.out" >&2
    fail "Down/Down and Enter did not choose entry 1 or 2"
}

start_probe list
wait_window "Klasse wählen" >/dev/null
xdotool key --clearmodifiers Down
xdotool key --clearmodifiers Escape
wait_gone "Klasse wählen"
wait_process "$pid"
expect_line "$work/list.out" "chosen=-1"

# A double click on the fourth row ("6b") confirms it without the Ok button. The list starts
# 20 px below the window's top edge and its rows are 23 px high (see list-keyboard.png), so the
# click goes to the middle of that row, away from the cursor's own starting row.
start_probe list
id=$(wait_window "Klasse wählen")
xdotool mousemove --window "$id" 60 89
sleep 0.3
xdotool click --repeat 2 --delay 80 1
wait_gone "Klasse wählen"
wait_process "$pid"
expect_line "$work/list.out" "chosen=3"

# The messages window: its caption, the two text areas on white, then Enter closes it.
start_probe messages
wait_window "Makro-Meldungen" >/dev/null
sleep 0.5
shot messages
expect_colour messages "#ffffff" 20000
n=$(convert "$SHOTS/messages.png" -alpha off -fill white +opaque "#000000" -fill black -opaque "#000000" \
    -format '%[fx:round(mean*w*h)]' info:)
[ "$n" -ge 150000 ] || fail "the messages window covers only $n pixels"
xdotool key --clearmodifiers Return
wait_gone "Makro-Meldungen"
wait_process "$pid"
expect_line "$work/messages.out" "closed"
echo "lists: ok"
