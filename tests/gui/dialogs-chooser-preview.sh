#!/bin/sh
# The open chooser on a display fits the screen and shows a picture under the cursor as a preview:
# a small one at its own size, a large one scaled down; none for a file that is no picture, and
# the preview is hidden again when the cursor leaves the picture.
# Usage (through run-dialogs.sh): dialogs-chooser-preview.sh BRIMVALE_EXE PROBE SHOTS
. "$(dirname "$0")/gui-lib.sh"

mkdir -p "$work/bilder"
# A small magenta square and a large cyan picture: colours nothing else on the screen has.
convert -size 50x50 xc:"#ff00ff" "$work/bilder/a-bild.png" || fail "no picture"
printf 'kein Bild\n' >"$work/bilder/b-notiz.txt"
convert -size 600x300 xc:"#00ffff" "$work/bilder/c-gross.png" || fail "no large picture"

# The chooser opens in the folder the program runs in.
(cd "$work/bilder" && exec "$probe" open "Alle Dateien|*") >"$work/open.out" 2>>"$SHOTS/chooser-preview.log" &
pid=$!
id=$(wait_window "Bild öffnen")
# Given time to read the folder.
sleep 1.5

# The rows of the file list, in the window: the pictures and the text file in the order of their
# names, 23 px apart below the column titles (see chooser-preview-picture.png). A single click
# moves the cursor.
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
# The small picture at its own size, not blown up to the preview's: 50 x 50 pixels.
n=$(count_colour chooser-preview-picture "#ff00ff")
[ "$n" -eq 2500 ] || fail "the 50 x 50 picture shows as $n pixels, not 2500"
select_row 129
shot chooser-preview-large
# The large picture scaled down into the 200 x 200 preview, keeping its shape: 200 x 100.
n=$(count_colour chooser-preview-large "#00ffff")
[ "$n" -ge 19000 ] && [ "$n" -le 20000 ] || fail "the 600 x 300 picture shows as $n pixels, not about 200 x 100"
n=$(count_colour chooser-preview-large "#ff00ff")
[ "$n" -eq 0 ] || fail "the small picture stays in the preview ($n pixels)"
select_row 106
shot chooser-preview-hidden
n=$(count_colour chooser-preview-hidden "#00ffff")
[ "$n" -eq 0 ] || fail "the preview still shows $n picture pixels after moving to a text file"
# The whole chooser lies on the 1024 x 768 screen, with room to spare.
geometry=$(xdotool getwindowgeometry "$id")
width=$(printf '%s\n' "$geometry" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
height=$(printf '%s\n' "$geometry" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
[ "$width" -le 921 ] && [ "$height" -le 691 ] || fail "the chooser is ${width}x$height, more than 90 % of 1024x768"
xdotool key --clearmodifiers Escape
wait_gone "Bild öffnen"
wait_process "$pid"
expect_line "$work/open.out" 'chosen=""'
echo "chooser-preview: ok"
