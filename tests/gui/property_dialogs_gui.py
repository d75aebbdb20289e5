#!/usr/bin/python3
# The property dialogs of the designer end to end, as a user meets them: one dialog after another
# lists the form's placeholders, a placeholder goes in at the caret of a multi-line text (the
# barcode's list on one click, replacing a selection), underline and strike-out are check buttons
# beside the font, an input table of ten thousand lines opens and its last cell is reached, and
# after "Neues Formular" the list no longer offers the last form's database fields. The designer
# runs with G_DEBUG=fatal-criticals, so a critical of the toolkit ends it; its log must hold no
# toolkit critical or warning either. What the dialogs changed is read back from the saved form.
# Usage: property_dialogs_gui.py BRIMVALE_EXE EXAMPLES_DIR OUT_DIR (run it through run-gui.sh)
import os
import sqlite3
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import designer_gui as gui  # noqa: E402  (the window helpers; it reads the same arguments)
from designer_gui import (Designer, Screenshot, check, extents, form_lines, has_state,  # noqa: E402
                          text_of, wait_for, wait_saved, xdotool)

import pyatspi  # noqa: E402

OUT = gui.OUT
MM = gui.MM
os.environ["G_DEBUG"] = "fatal-criticals"

TEXT_BLOCK = ["@Text", "Hallo Welt", "zweite Zeile", "@", "0.2", "5.0", "FALSE", "0.3", "FALSE",
              "DejaVu Sans", "12.0", "8", "0", "20.0", "20.0", "80.0", "20.0", "", "0"]
BARCODE = ["@Barcode", "123456", "@", "1", "120.0", "20.0", "20.0", "20.0", "", "0"]
# The most lines a table may have; few columns, as the designer draws an "X" in every cell.
ROWS, COLUMNS = 10000, 3


def big_table():
    lines = ["@InputTabelle", "Gross", str(ROWS), str(COLUMNS)] + ["%.1f" % (100 / COLUMNS)] * COLUMNS
    lines += ["1", "1", "Anfang", str(ROWS), str(COLUMNS), "Ende", "#"]
    return lines + ["DejaVu Sans", "10.0", "0", "0", "20.0", "60.0", "150.0", "60.0", "", "0"]


def make_form():
    """A form with a text block, a barcode and a large input table whose database definitions
    define Fach1, Fach2 and Fach# (query variable) and Kurz1, Kurz2 (sub-query); the placeholder
    file and the database that go with it."""
    form = gui.new_form("platzhalter.zez")
    lines = form_lines(form)[:-1]  # (the text after the last line break)
    # The empty form's two counts of database definitions follow its selection query (line 14).
    assert lines[14] == "0" and lines[15] == "0", lines[:18]
    lines[14:16] = ["1", "SELECT name FROM fach ORDER BY id", "Fach",
                    "1", "SELECT kurz FROM fach WHERE name = '@'", "Fach", "Kurz"]
    lines += TEXT_BLOCK + BARCODE + big_table()
    with open(form, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("utf-8"))
    params = os.path.join(OUT, "platzhalter.txt")
    with open(params, "w", encoding="utf-8") as f:
        f.write("@Schüler\nName\nVorname\n")
    database = os.path.join(OUT, "platzhalter.sqlite")
    if os.path.exists(database):
        os.remove(database)
    with sqlite3.connect(database) as db:
        db.execute("CREATE TABLE fach (id INTEGER, name TEXT, kurz TEXT)")
        db.executemany("INSERT INTO fach VALUES (?, ?, ?)", [(1, "Deutsch", "D"), (2, "Mathematik", "M")])
    return form, params, database


def outside_tables(node):
    """The nodes under `node`, without the cells of tables: the accessibility tree would make
    every cell of a table of ten thousand lines to list it."""
    yield node
    if node.getRoleName() in ("table", "tree table") and node.childCount > 200:
        return
    for k in range(node.childCount):
        child = node.getChildAtIndex(k)
        if child is not None:
            yield from outside_tables(child)


def find_all(node, role, name=None):  # noqa: F811  (designer_gui's, without large tables)
    return [n for n in outside_tables(node) if n.getRoleName() == role and (name is None or n.name == name)]


def find(node, role, name=None):  # noqa: F811
    found = find_all(node, role, name)
    if not found:
        raise AssertionError("no %s %r in the window" % (role, name))
    return found[0]


def showing_dialog(app, caption):
    found = [d for d in app if d is not None and d.getRoleName() == "dialog" and d.name == caption
             and has_state(d, pyatspi.STATE_SHOWING)]
    return found[0] if found else None


def open_dialog(window, app, cx_mm, cy_mm, caption):
    x, y = window.canvas_point(round(cx_mm * MM), round(cy_mm * MM))
    xdotool("mousemove", x, y, "click", 3)
    dialog = wait_for("the dialog " + caption, lambda: showing_dialog(app, caption))
    window.settle()
    return dialog


def placeholders(dialog):
    """The entries of the placeholder list: the cells of the dialog's list."""
    return [n.name for n in find_all(dialog, "table cell")]


def on_screen(node):
    x, y, w, h = extents(node)
    return has_state(node, pyatspi.STATE_SHOWING) and x >= 0 and y >= 0 and w > 0 and h > 0


def entry_of(window, dialog, name):
    """Brings the placeholder `name` into view as a user does without a click, which would use
    an entry of the barcode's list: from the multi-line text (where the caret is) Ctrl+Tab and
    Tab reach the list past the group, typing finds the entry, Escape ends the search."""
    window.keys("ctrl+Tab", "Tab")
    window.type(name)
    window.keys("Escape")
    return wait_for("the entry %r on screen" % name,
                    lambda: ([n for n in find_all(dialog, "table cell", name) if on_screen(n)] or [None])[0])


def text_with(dialog, start):
    """The edit whose text starts with `start`."""
    found = [n for n in find_all(dialog, "text") if text_of(n).startswith(start)]
    if not found:
        raise AssertionError("no edit holding %r: %r" % (start, [text_of(n) for n in find_all(dialog, "text")]))
    return found[0]


def close_dialog(window, app, dialog, caption):
    window.click(find(dialog, "push button", "Ok"))
    wait_for("the dialog to close", lambda: showing_dialog(app, caption) is None)
    window.settle()


def record_lines(lines, tag):
    k = lines.index(tag)
    return lines[k + 1:]


def open_with_list(window, app, cx_mm, cy_mm, caption):
    """Opens the dialog of the object at (cx_mm, cy_mm) and checks that its placeholder list holds
    the host's fields and those the form's database definitions define."""
    dialog = open_dialog(window, app, cx_mm, cy_mm, caption)
    names = set(placeholders(dialog))
    check({"Name", "Vorname", "Fach1", "Fach2", "Kurz1"} <= names, "%s: the placeholder list holds %r"
          % (caption, sorted(names)))
    return dialog


def placeholders_at_the_caret(window, app):
    # The text block: its placeholder list, the caret at the start of the second line, and a
    # double click on "Name" there.
    caption = "Eigenschaften des Textfeldes"
    dialog = open_with_list(window, app, 60, 30, caption)
    content = text_with(dialog, "Hallo Welt")
    window.click(content)
    window.keys("ctrl+Home", "Down", "Home")
    x, y, w, h = extents(entry_of(window, dialog, "Name"))
    xdotool("mousemove", x + w // 2, y + h // 2, "click", "--repeat", 2, "--delay", 80, 1)
    wait_for("the placeholder in the text", lambda: "<Name>" in text_of(content))
    # (The form keeps the line breaks it was read with.)
    shown = text_of(content).replace("\r\n", "\n")
    check(shown == "Hallo Welt\n<Name>zweite Zeile", "the text block's text: %r" % shown)

    # Strike-out (style 8 in the form) is ticked; the user swaps it for underline.
    under = find(dialog, "check box", "Unterstrichen")
    strike = find(dialog, "check box", "Durchgestrichen")
    check(not has_state(under, pyatspi.STATE_CHECKED) and has_state(strike, pyatspi.STATE_CHECKED),
          "the style checks do not show strike-out alone")
    window.click(under)
    window.click(strike)
    Screenshot("1-text-block-dialog")
    close_dialog(window, app, dialog, caption)

    # The barcode: the second dialog lists the same; "34" selected, one click on "Vorname".
    caption = "Eigenschaften des Barcodes"
    dialog = open_with_list(window, app, 130, 30, caption)
    content = text_with(dialog, "123456")
    window.click(content)
    window.keys("ctrl+Home", "Right", "Right", "shift+Right", "shift+Right")
    window.click(entry_of(window, dialog, "Vorname"))
    wait_for("the placeholder in the barcode", lambda: "<Vorname>" in text_of(content))
    window.settle()
    check(text_of(content) == "12<Vorname>56", "the barcode's text after one click: %r" % text_of(content))
    Screenshot("2-barcode-dialog")
    close_dialog(window, app, dialog, caption)


def a_large_table(window, app):
    caption = "Eigenschaften der Eigabetabelle"
    dialog = open_dialog(window, app, 95, 90, caption)
    window.click(find(dialog, "page tab", "Inhalt"))
    window.settle()
    tables = [n for n in find_all(dialog, "table", "Tabelleninhalt") + find_all(dialog, "tree table", "Tabelleninhalt")]
    check(len(tables) == 1, "no one table 'Tabelleninhalt' on the page 'Inhalt'")
    if not tables:
        return
    table = tables[0].queryTable()
    check((table.nRows, table.nColumns) == (ROWS, COLUMNS + 1),
          "the table has %d x %d cells" % (table.nRows, table.nColumns))
    first = table.getAccessibleAt(0, 1)
    check(first.name == "Anfang", "the first cell shows %r" % first.name)
    Screenshot("3-table-dialog")
    # A cell of the second line: a click chooses the line, a second one opens the cell's edit.
    x, y, w, h = extents(table.getAccessibleAt(1, 1))
    xdotool("mousemove", x + w // 2, y + h // 2, "click", 1)
    time.sleep(1.0)
    xdotool("click", 1)
    window.settle()
    window.type("neu")
    window.keys("Return")
    check(table.getAccessibleAt(1, 1).name == "neu", "the edited cell shows %r" % table.getAccessibleAt(1, 1).name)
    # The end of the table is one key away.
    window.keys("ctrl+End")
    last = wait_for("the last line on screen",
                    lambda: table.getAccessibleAt(ROWS - 1, COLUMNS) if has_state(
                        table.getAccessibleAt(ROWS - 1, COLUMNS), pyatspi.STATE_SHOWING) else None)
    check(last.name == "Ende", "the last cell shows %r" % last.name)
    Screenshot("4-table-dialog-end")
    close_dialog(window, app, dialog, caption)


def a_new_form_lists_its_own(window, app):
    window.run_menu("Neues Formular")
    window.click_tool("Einzeiliger Text")
    window.click_canvas(200, 200)
    caption = "Eigenschaften des Textfeldes"
    dialog = open_dialog(window, app, 200 / MM + 5, 200 / MM + 2, caption)
    names = set(placeholders(dialog))
    check({"Name", "Vorname"} <= names and not {"Fach1", "Fach2", "Kurz1"} & names,
          "after 'Neues Formular' the placeholder list holds %r" % sorted(names))
    window.keys("Escape")
    wait_for("the dialog to close", lambda: showing_dialog(app, caption) is None)
    window.run_menu("Zurück")
    question = wait_for("the question", lambda: [d for d in app if d is not None and d.getRoleName() == "alert"
                                                 and has_state(d, pyatspi.STATE_SHOWING)][0])
    window.click(find(question, "push button", "Nein"))


def main():
    form, params, database = make_form()
    window = Designer(form, "--params", params, "--db", database)
    app = window.frame.parent
    log = os.path.join(OUT, os.path.basename(form) + ".log")
    try:
        for test in (placeholders_at_the_caret, a_large_table):
            try:
                test(window, app)
            except AssertionError as error:
                check(False, "%s: %s" % (test.__name__, error))
        before = os.path.getmtime(form)
        window.keys("ctrl+s")
        wait_saved(form, before)
        lines = form_lines(form)
        text = record_lines(lines, "@Text")
        check(text[:3] == ["Hallo Welt", "<Name>zweite Zeile", "@"], "the saved text block: %r" % text[:3])
        # After the record's own five lines: font name, size, style.
        check(text[8:11] == ["DejaVu Sans", "12.0", "4"], "the saved font of the text block: %r" % text[8:11])
        barcode = record_lines(lines, "@Barcode")
        check(barcode[:2] == ["12<Vorname>56", "@"], "the saved barcode: %r" % barcode[:2])
        table = record_lines(lines, "@InputTabelle")
        cells = table[3 + COLUMNS:3 + COLUMNS + 9]
        check(sorted(zip(cells[0::3], cells[1::3], cells[2::3])) ==
              sorted([("1", "1", "Anfang"), ("2", "1", "neu"), (str(ROWS), str(COLUMNS), "Ende")]),
              "the saved cells: %r" % cells)
        try:
            a_new_form_lists_its_own(window, app)
        except AssertionError as error:
            check(False, "a_new_form_lists_its_own: %s" % error)
        status = window.process.wait(gui.TIMEOUT)
        check(status == 0, "brimvale design ended with status %d" % status)
    finally:
        if window.process.poll() is None:
            window.process.kill()
            window.process.wait()
        window.log.close()
    with open(log, encoding="utf-8", errors="replace") as f:
        noise = [line for line in f if "CRITICAL" in line or "Gtk-WARNING" in line or "GLib-WARNING" in line]
    check(not noise, "the toolkit complained: %r" % noise[:5])
    return gui.summary()


if __name__ == "__main__":
    sys.exit(main())
