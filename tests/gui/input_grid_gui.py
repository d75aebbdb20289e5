#!/usr/bin/python3
# The input table end to end: in fill mode a click on the table opens a grid of cells over it, the
# user types into two cells, Enter goes on to the next input field, and closing the window stores
# the cells in the form; in design mode the table's property dialog shows its column widths as a grid
# and its cells as a table. Windows are driven with xdotool, read through the accessibility tree and
# photographed; what was saved is read back from the form file.
# Usage: input_grid_gui.py BRIMVALE_EXE EXAMPLES_DIR OUT_DIR (run it through run-gui.sh)
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import designer_gui as gui  # noqa: E402  (the window helpers; it reads the same arguments)
from designer_gui import (Designer, Screenshot, check, dark, extents, find, find_all,  # noqa: E402
                          form_lines, has_state, text_of, wait_for, wait_saved, white, xdotool)

import pyatspi  # noqa: E402

OUT = gui.OUT
MM = gui.MM

# The table: 120 x 30 mm at (20, 40) mm, three lines of 10 mm, columns of 40, 30 and 30 percent;
# below it an input line at (20, 90) mm.
TABLE_X, TABLE_Y, TABLE_W, TABLE_H = 20.0, 40.0, 120.0, 30.0
WIDTHS = (40.0, 30.0, 30.0)
ROWS = 3


def table_record(cells, name="Noten", rows=ROWS, widths=WIDTHS):
    lines = ["@InputTabelle", name, str(rows), str(len(widths))] + ["%.1f" % w for w in widths]
    for (row, column), text in cells.items():
        lines += [str(row), str(column), text]
    lines += ["#", "DejaVu Sans", "12.0", "0", "0", "%.1f" % TABLE_X, "%.1f" % TABLE_Y, "%.1f" % TABLE_W,
              "%.1f" % TABLE_H, "", "0"]
    return lines


INPUT_LINE = ["@InputString", "", "Eingabe", "0.2", "2", "0.2", "-1.0", "", "FALSE", "0.0", "DejaVu Sans",
              "12.0", "0", "0", "20.0", "90.0", "100.0", "8.0", "", "0"]


def make_form():
    form = gui.new_form("tabelle.zez")
    with open(form, "ab") as f:
        f.write(("\r\n".join(table_record({(1, 1): "Deutsch"}) + INPUT_LINE) + "\r\n").encode("utf-8"))
    return form


def saved_cells(path, name="Noten"):
    """The cells of a table as the form file holds them."""
    lines = form_lines(path)
    k = gui.record(lines, "@InputTabelle", name)
    assert k is not None, "the table is not in the saved form"
    columns = int(lines[k + 3])
    k += 4 + columns
    cells = {}
    while lines[k] != "#":
        cells[(int(lines[k]), int(lines[k + 1]))] = lines[k + 2]
        k += 3
    return cells


def cell_point(row, column):
    """Canvas pixels in the middle of a cell (row and column from 1) at zoom 1."""
    left = TABLE_X + sum(WIDTHS[:column - 1]) * TABLE_W / 100
    width = WIDTHS[column - 1] * TABLE_W / 100
    top = TABLE_Y + (row - 1) * TABLE_H / ROWS
    return round((left + width / 2) * MM), round((top + TABLE_H / ROWS / 2) * MM)


def showing_texts(window):
    return [n for n in find_all(window.frame, "text") if has_state(n, pyatspi.STATE_SHOWING)]


def grid_cells(window):
    """The showing cells of the fill-in grid by (row, column)."""
    cells = {}
    for node in showing_texts(window):
        if node.name.startswith("Zeile "):
            row, column = node.name[len("Zeile "):].split(", Spalte ")
            cells[(int(row), int(column))] = node
    return cells


def ink(shot, box):
    x, y, w, h = box
    return shot.count((x + 3, y + 3, x + w - 3, y + h - 3), dark)


def fill_the_table():
    form = make_form()
    window = Designer(form, "--fill")
    px, py, _, _ = window.page_box

    # A click into the middle cell opens the grid with the keyboard in that cell.
    window.click_canvas(*cell_point(2, 2))
    cells = wait_for("the grid over the table", lambda: len(grid_cells(window)) == 9 and grid_cells(window))
    check(sorted(cells) == [(r, c) for r in (1, 2, 3) for c in (1, 2, 3)], "grid cells: %r" % sorted(cells))
    check(text_of(cells[(1, 1)]) == "Deutsch", "the first cell shows %r" % text_of(cells[(1, 1)]))
    check(all(text_of(cells[k]) == "" for k in cells if k != (1, 1)), "empty cells show text")
    check(has_state(cells[(2, 2)], pyatspi.STATE_FOCUSED), "the clicked cell does not have the keyboard")
    # The cells lie over the table's cells: columns of 136, 102 and 102 pixels, lines of 28.
    x, y, w, h = extents(cells[(1, 1)])
    check(abs(x - (px + round(TABLE_X * MM))) <= 2 and abs(y - (py + round(TABLE_Y * MM))) <= 2,
          "the grid starts at %d,%d, not over the table" % (x - px, y - py))
    check(abs(w - 136) <= 2 and abs(h - 28) <= 2, "the first cell is %dx%d pixels" % (w, h))
    x3, y3, w3, _ = extents(cells[(3, 3)])
    check(abs(x3 + w3 - (px + round((TABLE_X + TABLE_W) * MM))) <= 3 and abs(y3 - y - 56) <= 2,
          "the last cell ends at %d,%d" % (x3 + w3 - px, y3 - py))

    window.type(" 2+ ")
    # A click on another cell of the open grid moves the keyboard there.
    window.click_canvas(*cell_point(3, 3))
    check(has_state(cells[(3, 3)], pyatspi.STATE_FOCUSED), "the second clicked cell does not have the keyboard")
    window.type("ganz unten")
    check(text_of(cells[(2, 2)]) == " 2+ " and text_of(cells[(3, 3)]) == "ganz unten",
          "typed cells hold %r and %r" % (text_of(cells[(2, 2)]), text_of(cells[(3, 3)])))
    shot = Screenshot("11-grid-typed")
    for key in ((2, 2), (3, 3), (1, 1)):
        check(ink(shot, extents(cells[key])) > 15, "the text of cell %r is not visible" % (key,))
    check(ink(shot, extents(cells[(2, 1)])) < 5, "the empty cell 2,1 shows ink")

    # Enter leaves the table for the input line below it.
    window.keys("Return")
    editor = wait_for("the input line's editor",
                      lambda: [n for n in showing_texts(window) if not n.name.startswith("Zeile ")])[0]
    check(text_of(editor) == "Eingabe", "the next field's editor holds %r" % text_of(editor))
    check(not grid_cells(window), "the grid stays open after Enter")
    shot = Screenshot("12-grid-committed")
    # The page shows the committed cells at the top left of their cells; the blank typed around
    # "2+" is gone.
    for (row, column), least in (((2, 2), 15), ((3, 3), 40), ((1, 1), 40)):
        cx, cy = cell_point(row, column)
        left = px + round((TABLE_X + sum(WIDTHS[:column - 1]) * TABLE_W / 100) * MM)
        top = py + round((TABLE_Y + (row - 1) * TABLE_H / ROWS) * MM)
        check(shot.count((left + 1, top + 1, left + 90, top + 20), dark) > least,
              "cell %d,%d is not drawn on the page" % (row, column))
    check(white(shot.pixel(px + round(TABLE_X * MM) + 60, py + round((TABLE_Y + 15) * MM))),
          "the page under the closed grid is not white")

    # Tab from the input line wraps around to the table: the grid opens again with the cells as
    # they were taken over.
    window.keys("Tab")
    cells = wait_for("the grid again", lambda: len(grid_cells(window)) == 9 and grid_cells(window))
    check(text_of(cells[(2, 2)]) == "2+" and text_of(cells[(3, 3)]) == "ganz unten",
          "after Tab the grid shows %r and %r" % (text_of(cells[(2, 2)]), text_of(cells[(3, 3)])))
    check(has_state(cells[(1, 1)], pyatspi.STATE_FOCUSED), "after Tab the first cell does not have the keyboard")

    # A cell typed into while the window closes is kept as well.
    window.click_canvas(*cell_point(1, 3))
    check(has_state(cells[(1, 3)], pyatspi.STATE_FOCUSED), "the clicked cell 1,3 does not have the keyboard")
    window.type("x")
    check(window.close() == 0, "brimvale design --fill did not end with status 0")
    cells = saved_cells(form)
    expected = {(1, 1): "Deutsch", (2, 2): "2+", (3, 3): "ganz unten", (1, 3): "x"}
    check(cells == expected, "saved cells %r, expected %r" % (cells, expected))


def a_dense_table_keeps_its_place():
    # Forty lines in 30 mm are lower than a line of text: the grid keeps the table's size and cuts
    # off the lines that do not fit, which keep their texts.
    form = gui.new_form("dicht.zez")
    with open(form, "ab") as f:
        f.write(("\r\n".join(table_record({(40, 2): "letzte"}, "Dicht", 40, (50.0, 50.0))) + "\r\n").encode("utf-8"))
    window = Designer(form, "--fill")
    px, py, _, _ = window.page_box
    # The lines are 2 pixels high on the page: the click goes to the first.
    window.click_canvas(round((TABLE_X + 5) * MM), round(TABLE_Y * MM) + 1)
    cells = wait_for("the grid over the table", lambda: grid_cells(window))
    check((1, 1) in cells and has_state(cells[(1, 1)], pyatspi.STATE_FOCUSED),
          "the first cell of the dense table does not have the keyboard")
    check(len(cells) < 40, "%d cells were made for lines lower than a line of text" % len(cells))
    window.type("oben")
    shot = Screenshot("15-dense-grid")
    # Below the first column (the page draws the last line's "letzte" in the second, as it is
    # placed: at the top of its cell, reaching below the table).
    left, middle = px + round(TABLE_X * MM), px + round((TABLE_X + TABLE_W / 2) * MM)
    bottom = py + round((TABLE_Y + TABLE_H) * MM) + 4
    below = (left - 2, bottom + 2, middle - 2, bottom + 60)
    check(shot.count(below, white) == (below[2] - below[0]) * (below[3] - below[1]),
          "the grid reaches below the table")
    check(ink(shot, extents(cells[(1, 1)])) > 15, "the typed text is not visible in the dense grid")
    check(window.close() == 0, "brimvale design --fill did not end with status 0")
    cells = saved_cells(form, "Dicht")
    check(cells == {(1, 1): "oben", (40, 2): "letzte"}, "saved cells of the dense table: %r" % cells)


def showing_dialog(app, name):
    found = [d for d in find_all(app, "dialog", name) if has_state(d, pyatspi.STATE_SHOWING)]
    return found[0] if found else None


def the_property_dialog():
    form = os.path.join(OUT, "tabelle.zez")
    window = Designer(form)
    app = window.frame.parent
    x, y = window.canvas_point(*cell_point(2, 1))
    xdotool("mousemove", x, y, "click", 3)
    dialog = wait_for("the table's property dialog", lambda: showing_dialog(app, "Eigenschaften der Eigabetabelle"))
    window.settle()

    # The column widths: a read-only head " 1." ... " 3." before each width with one decimal.
    widths = sorted((n for n in find_all(dialog, "text") if n.name.startswith("Spaltenbreiten ")),
                    key=lambda n: extents(n)[1])
    check([n.name for n in widths] == ["Spaltenbreiten 1.", "Spaltenbreiten 2.", "Spaltenbreiten 3."],
          "width cells: %r" % [n.name for n in widths])
    check([text_of(n) for n in widths] == ["40.0", "30.0", "30.0"], "widths: %r" % [text_of(n) for n in widths])
    heads = sorted((n for n in find_all(dialog, "label") if n.name in (" 1.", " 2.", " 3.")),
                   key=lambda n: extents(n)[1])
    check(len(heads) == 3, "row heads: %r" % [n.name for n in heads])
    if len(heads) == 3 and len(widths) == 3:
        for head, cell in zip(heads, widths):
            hx, hy, hw, hh = extents(head)
            cx, cy, cw, ch = extents(cell)
            check(hx + hw <= cx and abs((hy + hh // 2) - (cy + ch // 2)) <= 3,
                  "the head %r is not left of its width" % head.name)
        check([n.name for n in heads] == [" 1.", " 2.", " 3."], "row heads in the order %r" % [n.name for n in heads])
        check(len({extents(n)[0] for n in widths}) == 1, "the widths are not one column")
    shot = Screenshot("13-table-dialog-widths")
    wx, wy, ww, wh = extents(widths[0])
    check(shot.count((wx + 2, wy + 2, wx + ww - 2, wy + wh - 2), white) > ww * wh // 3,
          "the width cell is not drawn as an edit")
    check(shot.count((wx + 2, wy + 2, wx + ww - 2, wy + wh - 2), dark) > 10, "the width is not drawn")

    # The cells: one table of three lines by three columns on the page "Inhalt", each line headed
    # by its number.
    window.click(find(dialog, "page tab", "Inhalt"))
    window.settle()
    found = find_all(dialog, "table", "Tabelleninhalt") + find_all(dialog, "tree table", "Tabelleninhalt")
    check(len(found) == 1, "no one table 'Tabelleninhalt' on the page 'Inhalt'")
    table = found[0].queryTable() if found else None
    if table is not None:
        check((table.nRows, table.nColumns) == (3, 4), "the table has %d x %d cells" % (table.nRows, table.nColumns))
    if table is not None and (table.nRows, table.nColumns) == (3, 4):
        cells = {(r, c): table.getAccessibleAt(r - 1, c) for r in (1, 2, 3) for c in (1, 2, 3)}
        check(cells[(2, 2)].name == "2+" and cells[(1, 1)].name == "Deutsch",
              "the dialog's cells hold %r and %r" % (cells[(2, 2)].name, cells[(1, 1)].name))
        heads = [table.getAccessibleAt(r, 0).name for r in (0, 1, 2)]
        check(heads == ["1.", "2.", "3."], "line heads: %r" % heads)
        for r in (1, 2, 3):
            ys = {extents(cells[(r, c)])[1] for c in (1, 2, 3)}
            xs = [extents(cells[(r, c)])[0] for c in (1, 2, 3)]
            check(len(ys) == 1 and xs == sorted(xs) and len(set(xs)) == 3, "line %d is not a row of cells" % r)
        check(extents(cells[(1, 1)])[1] < extents(cells[(2, 1)])[1] < extents(cells[(3, 1)])[1],
              "the lines are not one under the other")
        shot = Screenshot("14-table-dialog-cells")
        for key in ((2, 2), (3, 3)):
            check(ink(shot, extents(cells[key])) > 10, "the dialog does not show cell %r" % (key,))
        check(ink(shot, extents(cells[(2, 1)])) == 0, "the empty cell 2,1 of the dialog shows ink")
        # A click chooses the line, a second one opens the cell's edit.
        window.click(cells[(3, 1)])
        time.sleep(1.0)
        window.click(cells[(3, 1)])
        window.settle()
        window.type("neu")
        window.keys("Return")
        check(table.getAccessibleAt(2, 1).name == "neu", "the edited cell shows %r" % table.getAccessibleAt(2, 1).name)
    window.click(find(dialog, "push button", "Ok"))
    wait_for("the dialog to close", lambda: showing_dialog(app, "Eigenschaften der Eigabetabelle") is None)
    before = os.path.getmtime(form)
    window.keys("ctrl+s")
    wait_saved(form, before)
    check(window.close() == 0, "brimvale design did not end with status 0")
    cells = saved_cells(form)
    check(cells.get((3, 1)) == "neu" and cells.get((2, 2)) == "2+", "saved cells after the dialog: %r" % cells)


def main():
    return gui.run_tests(fill_the_table, the_property_dialog, a_dense_table_keeps_its_place)


if __name__ == "__main__":
    sys.exit(main())
