#!/bin/sh
# The open chooser on a display shows a picture under the cursor as a preview, none for a file
# that is no picture, and hides the preview again when the cursor leaves the picture.
# Usage (through run-dialogs.sh): dialogs-chooser-preview.sh BRIMVALE_EXE PROBE SHOTS
. "$(dirname "$0")/gui-lib.sh"

mkdir -p "$work/bilder"
# A magenta square: a colour nothing else on the screen has, scaled up to the preview's size.
convert -size 50x50 xc:"#ff00ff" "$work/bilder/a-bild.png" || fail "no picture"
printf 'kein Bild\n' >"$work/bilder/b-notiz.txt"

# The chooser opens in the folder the program runs in.
(cd "$work/bilder" && exec "$probe" open "Alle Dateien|*") >"$work/open.out" 2>>"$SHOTS/chooser-preview.log" &
pid=$!
id=$(wait_window "Bild öffnen")
# Given time to read the folder.
sleep 1.5

# The rows of the file list, in the window: the picture first, then the text file, 23 px apart
# below the column titles (see chooser-preview-picture.png). A single click moves the cursor.
select_row() {
    xdotool mousemove --window "$id" 220 "$1" click 1
    sleep 1
}
select_row 106
shot chooser-preview-text
n=$(count_colour chooser-preview-text "#ff00ff")
[ "$n" -eq 0 ] || fail "the preview shows $n picture pixels on a text file"
select_row 83
shot chooser-preview-picture
# The chooser is wider than the virtual screen, so part of the 200 x 200 preview may lie
# beyond its right edge; a good part of it is on the screen.
expect_colour chooser-preview-picture "#ff00ff" 10000
select_row 106
shot chooser-preview-hidden
n=$(count_colour chooser-preview-hidden "#ff00ff")
[ "$n" -eq 0 ] || fail "the preview still shows $n picture pixels after moving to a text file"
xdotool key --clearmodifiers Escape
wait_gone "Bild öffnen"
wait_process "$pid"
expect_line "$work/open.out" 'chosen=""'
echo "chooser-preview: ok"
