#!/bin/sh
# Dialogs built from their controllers' fields on a display. The text line's property dialog
# opens with its first field focused and selected: a typed position confirmed with Enter moves
# the object, Escape leaves it. The settings' mnemonic Alt+V ticks "Objekte dynamisch vergrößern".
# Usage (through run-dialogs.sh): dialogs-property.sh BRIMVALE_EXE PROBE SHOTS
. "$(dirname "$0")/gui-lib.sh"

"$probe" text-line >"$work/confirmed" 2>>"$SHOTS/property.log" &
pid=$!
id=$(wait_window "Eigenschaften des Textfeldes")
# Its fields are taller than the 1024 x 768 screen leaves room for: they scroll, and the window
# with its buttons keeps within nine tenths of the screen.
eval "$(xdotool getwindowgeometry --shell "$id")"
[ "$HEIGHT" -le 691 ] || fail "the text line's dialog is $HEIGHT pixels high on a 768 pixel screen"
xdotool type --delay 40 "25,5"
sleep 1
shot property-dialog-typed
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/confirmed" 'confirmed=1 text="Alt" x=25.5 y=30.0'

"$probe" text-line >"$work/cancelled" 2>>"$SHOTS/property.log" &
pid=$!
wait_window "Eigenschaften des Textfeldes" >/dev/null
xdotool type --delay 40 "99"
xdotool key --clearmodifiers Escape
wait_process "$pid"
expect_line "$work/cancelled" 'confirmed=0 text="Alt" x=20.0 y=30.0'

# The font button names the form's own font although the family is not installed here, the text
# colour has its swatch beside it; the chooser opens on that font's size and style, and leaving
# it keeps the font as it was.
"$probe" text-line >"$work/font" 2>>"$SHOTS/property.log" &
pid=$!
wait_window "Eigenschaften des Textfeldes" >/dev/null
sleep 1
shot property-dialog-font
# The red swatch of the text colour.
expect_colour property-dialog-font "#ff0000" 200
# Position x and y, size x and y, then the font button.
xdotool key --clearmodifiers --delay 100 Tab Tab Tab Tab space
wait_window "Schrift" >/dev/null
sleep 1
shot font-chooser
xdotool key --clearmodifiers Escape
wait_gone "Schrift"
wait_window "Eigenschaften des Textfeldes" >/dev/null
# Closing the chooser hands the focus to OK, so Return confirms the dialog instead of opening the
# chooser again.
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/font" 'confirmed=1 text="Alt" x=20.0 y=30.0'
expect_line "$work/font" 'font="Arial" size=18.0 style=1 colour=0000ff'

# A face picked in the chooser: the button names it; the family and italic are taken, size,
# bold (already set) and colour stay.
"$probe" text-line >"$work/chosen" 2>>"$SHOTS/property.log" &
pid=$!
wait_window "Eigenschaften des Textfeldes" >/dev/null
xdotool key --clearmodifiers --delay 100 Tab Tab Tab Tab space
id=$(wait_window "Schrift")
xdotool type --delay 40 "Liberation Mono Bold Italic"
sleep 1
shot font-chooser-filtered
# The only row of the filtered list, activated by a double click.
xdotool mousemove --window "$id" 120 90 click --repeat 2 --delay 80 1
wait_gone "Schrift"
wait_window "Eigenschaften des Textfeldes" >/dev/null
sleep 1
shot property-dialog-font-chosen
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/chosen" 'font="Liberation Mono" size=18.0 style=3 colour=0000ff'

# A placeholder that names nothing: OK shows the error and keeps the dialog open with the text
# field focused and selected, so typing replaces the wrong text.
"$probe" text-line >"$work/refused" 2>>"$SHOTS/property.log" &
pid=$!
wait_window "Eigenschaften des Textfeldes" >/dev/null
# Position x and y, size x and y, the font with its underline and strike-out check buttons, its
# colour and the alignment come before the text.
xdotool key --clearmodifiers --delay 100 Tab Tab Tab Tab Tab Tab Tab Tab Tab
xdotool type --delay 40 "Hallo <Unbekannt>"
xdotool key --clearmodifiers Return
wait_window "Fehler" >/dev/null
shot property-dialog-refused
xdotool key --clearmodifiers Return
wait_gone "Fehler"
wait_window "Eigenschaften des Textfeldes" >/dev/null
xdotool type --delay 40 "Neu"
sleep 1
shot property-dialog-corrected
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/refused" 'confirmed=1 text="Neu" x=20.0 y=30.0'

# Captions that name no mnemonic get one: Alt+T reaches the text, whose letter no caption before
# it took; typing replaces the selected text.
"$probe" text-line >"$work/mnemonic" 2>>"$SHOTS/property.log" &
pid=$!
wait_window "Eigenschaften des Textfeldes" >/dev/null
xdotool key --clearmodifiers alt+t
xdotool type --delay 40 "Mnemonik"
sleep 1
shot property-dialog-mnemonic
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/mnemonic" 'confirmed=1 text="Mnemonik" x=20.0 y=30.0'

# A dialog whose fields name tab pages shows them on a notebook; Escape cancels it.
"$probe" table >"$work/table" 2>>"$SHOTS/property.log" &
pid=$!
wait_window "Eigenschaften der Tabelle" >/dev/null
sleep 1
shot table-dialog
# The first field's text is selected (and the first tab marked) in the theme's blue.
expect_colour table-dialog "#3584e4" 300
xdotool key --clearmodifiers Escape
wait_process "$pid"
expect_line "$work/table" 'confirmed=0 x=10.0'

# The input table of the most lines and columns opens at once (the wait is for the window, not a
# time): its cells are a table drawn a screenful at a time. The last cell is a key away from the
# first, and OK keeps both texts.
"$probe" input-table >"$work/input-table" 2>>"$SHOTS/property.log" &
pid=$!
id=$(wait_window "Eigenschaften der Eigabetabelle")
xdotool key --clearmodifiers ctrl+Page_Down
/usr/bin/python3 "$(dirname "$0")/wait-state.py" "$pid" "page tab" "Inhalt" selected ||
    fail "the tab \"Inhalt\" was not chosen"
eval "$(xdotool getwindowgeometry --shell "$id")"
# Into the table, then to its end.
xdotool mousemove --window "$id" $((WIDTH / 2)) $((HEIGHT / 2)) click 1
xdotool key --clearmodifiers ctrl+End
# Only for a look: nothing in the accessibility tree tells when the last rows are drawn (its
# 500,000 cells are no place to search), and the printed result below checks what the keys did.
sleep 1
shot input-table-dialog
xdotool key --clearmodifiers alt+o
wait_process "$pid"
expect_line "$work/input-table" 'confirmed=1 lines=10000 columns=50 first="Anfang" last="Ende"'

# Unticking uniform scaling enables the vertical field with the horizontal value; the disabled
# field is skipped by Tab until then.
"$probe" scaling >"$work/scaling" 2>>"$SHOTS/property.log" &
pid=$!
wait_window "Vergrößern/Verkleinern des Formulares" >/dev/null
xdotool type --delay 40 "50"
xdotool key --clearmodifiers --delay 100 Tab space shift+Tab
xdotool type --delay 40 "200"
sleep 1
shot scaling-dialog
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/scaling" 'confirmed=1 width=50.0 height=40.0'

# A double click on a grid cell of the database definitions adds a row: the window is built again
# with the new fields, the clicked cell keeps the focus.
"$probe" database >"$work/database" 2>>"$SHOTS/property.log" &
pid=$!
id=$(wait_window "Datenbankabfragen")
before=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: [0-9]*x//p')
# The "Variable" cell of the first query row.
xdotool mousemove --window "$id" 184 91 click --repeat 2 --delay 80 1
sleep 1
xdotool type --delay 40 "S"
xdotool key --clearmodifiers Tab
xdotool type --delay 40 "SELECT a"
sleep 1
shot database-dialog
after=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: [0-9]*x//p')
[ "$after" -gt "$before" ] || fail "the database dialog did not grow by a row ($before -> $after)"
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/database" 'confirmed=1 S="SELECT a"'

"$probe" settings >"$work/settings" 2>>"$SHOTS/property.log" &
pid=$!
wait_window "Einstellungen" >/dev/null
# The settings are shown in bold Arial of 12 pixels (9 points), captions and edits alike.
for node in "label Formularoffset:" "text"; do
    # shellcheck disable=SC2086
    set -- $node
    family=$(text_attribute "$pid" "$1" "${2:-}" family-name)
    weight=$(text_attribute "$pid" "$1" "${2:-}" weight)
    size=$(text_attribute "$pid" "$1" "${2:-}" size)
    [ "${family%%,*}" = Arial ] && [ "$weight" = 700 ] && [ "$size" = 9 ] ||
        fail "the settings' $node is shown in \"$family\" weight $weight size $size, not bold Arial 9"
done
xdotool type --delay 40 "12,5"
xdotool key --clearmodifiers alt+v
sleep 1
shot settings-dialog
# The ticked check box is filled with the theme's blue; nothing else of the window is.
expect_colour settings-dialog "#3584e4" 40
xdotool key --clearmodifiers Return
wait_process "$pid"
expect_line "$work/settings" 'confirmed=1 OffsetX=12.5 DoFieldResize=1'
echo "property-dialog: ok"
