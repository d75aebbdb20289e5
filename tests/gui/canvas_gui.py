#!/usr/bin/python3
# The canvas handled directly, end to end: in design mode a text line is inserted, selected, made
# wider by its right handle, nudged with the arrow key and its property dialog opened by a double
# click, and Ctrl with the wheel zooms around the pointer; the saved form shows exactly what was
# done. In fill mode Tab and Shift+Tab walk input fields inside a group, each editor opening over
# its field. Windows are driven with xdotool, read through the accessibility tree and
# photographed; the forms are read back from their files.
# Usage: canvas_gui.py BRIMVALE_EXE EXAMPLES_DIR OUT_DIR (run it through run-gui.sh)
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import designer_gui as gui  # noqa: E402  (the window helpers; it reads the same arguments)
from designer_gui import (Designer, Screenshot, check, extents, find, find_all, form_lines,  # noqa: E402
                          has_state, record, text_of, wait_for, wait_saved, xdotool)

import pyatspi  # noqa: E402

# GLib of this process is loaded already; the designer's must stop at the first critical.
os.environ["G_DEBUG"] = "fatal-criticals"

MM = gui.MM


def green(p):
    """The frame of a sizing handle."""
    return p[1] >= 100 and p[0] < 60 and p[2] < 60


def save(window, form):
    before = os.path.getmtime(form)
    window.keys("ctrl+s")
    wait_saved(form, before)


def text_line(form, text="Text"):
    """X, Y, width and height of the form's text line showing `text`."""
    lines = form_lines(form)
    k = record(lines, "@String", text)
    assert k is not None, "the text line %r is not in the saved form" % text
    return tuple(float(lines[k + n]) for n in (13, 14, 15, 16))


def showing_dialogs(app):
    return [d for d in find_all(app, "dialog") if has_state(d, pyatspi.STATE_SHOWING)]


def resize_nudge_and_open():
    form = gui.new_form("griffe.zez")
    window = Designer(form)
    px, py, _, _ = window.page_box

    # A text line where the click is: its top-left corner on canvas pixel (100, 200).
    window.click_tool("Einzeiliger Text")
    window.click_canvas(100, 200)
    save(window, form)
    x0, y0, w0, h0 = text_line(form)
    check(abs(x0 - 100 / MM) < 0.06 and abs(y0 - 200 / MM) < 0.06, "the text line lies at %r, %r" % (x0, y0))

    # Selected by a click, it shows its handles; the right one sits on its last pixel column.
    window.click_canvas(106, 204)
    right = round(100 + w0 * MM) - 1
    middle = (200 + round(200 + h0 * MM) - 1) // 2
    shot = Screenshot("21-handles")
    handle = (px + right - 3, py + middle - 3, px + right + 4, py + middle + 4)
    check(shot.count(handle, green) >= 20, "no handle at the text line's right edge")
    left_handle = (px + 100 - 3, py + middle - 3, px + 100 + 4, py + middle + 4)
    check(shot.count(left_handle, green) >= 20, "no handle at the text line's left edge")

    # The right handle dragged 57 pixels (20.1 mm) to the right: the left edge stays.
    hx, hy = window.canvas_point(right, middle)
    xdotool("mousemove", hx, hy, "mousedown", 1)
    for k in range(1, 7):
        xdotool("mousemove", hx + 57 * k // 6, hy + k % 2)
    xdotool("mouseup", 1)
    position = wait_for("the resize in the position panel",
                        lambda: [t for t in window.status_texts()[1:2] if t.startswith("Größenänderung: x=")])[0]
    check(position.startswith("Größenänderung: x=") and position.endswith("mm"), "position panel: %r" % position)
    save(window, form)
    x1, y1, w1, h1 = text_line(form)
    check(x1 == x0 and y1 == y0, "the handle moved the text line to %r, %r" % (x1, y1))
    check(abs(w1 - (w0 + 57 / MM)) < 0.6, "the width went from %r to %r, not by 20.1 mm" % (w0, w1))
    shot = Screenshot("22-widened")
    new_right = round(100 + w1 * MM) - 1
    handle = (px + new_right - 3, py + middle - 3, px + new_right + 4, py + middle + 4)
    check(shot.count(handle, green) >= 20, "the right handle did not follow the edge")

    # Four nudges to the right, half a millimetre each; the tool bar does not take the keys.
    window.keys("Right", "Right", "Right", "Right")

    # A double click opens the property dialog, where the text is changed.
    app = window.frame.parent
    cx, cy = window.canvas_point(110, middle)
    xdotool("mousemove", cx, cy, "click", "--repeat", 2, "--delay", 80, 1)
    dialog = wait_for("the property dialog", lambda: [d for d in showing_dialogs(app)
                                                      if d.name == "Eigenschaften des Textfeldes"])[0]
    content = wait_for("the text field", lambda: [n for n in find_all(dialog, "text")
                                                  if text_of(n) == "Text" and has_state(n, pyatspi.STATE_SHOWING)])[0]
    Screenshot("23-dialog-by-double-click")
    window.click(content)
    window.keys("ctrl+a")
    window.type("Brief")
    wait_for("the typed text", lambda: text_of(content) == "Brief")
    window.click(find(dialog, "push button", "Ok"))
    wait_for("the dialog to close", lambda: not showing_dialogs(app))

    save(window, form)
    x2, y2, w2, h2 = text_line(form, "Brief")
    check(abs(x2 - x1 - 2.0) < 1e-6, "four nudges moved X from %r to %r, not by 2.0 mm" % (x1, x2))
    check(y2 == y1 and w2 == w1, "the nudges changed more than X: %r" % ((x2, y2, w2, h2),))
    check(w2 > w0, "the width did not grow: %r" % w2)
    Screenshot("24-text-changed")

    # Ctrl and the wheel zoom around the pointer: the point under it stays there as far as the
    # view can scroll; Ctrl+0
    # returns to zoom 1. The zoom panel says which.
    check(window.status_texts()[3] == "Zoom 100%", "zoom panel: %r" % window.status_texts())
    xdotool("mousemove", cx, cy, "keydown", "ctrl", "click", 4, "keyup", "ctrl")
    wait_for("the zoom panel", lambda: window.status_texts()[3] == "Zoom 150%")
    wait_for("the enlarged page", lambda: extents(window.page)[2] == 893)

    # The enlarged page is still narrower than the view, which cannot scroll sideways; it is
    # higher, and scrolls so that the point stays.
    def point_kept():
        zx, zy, _, _ = extents(window.page)
        return zx == px and abs((cy - zy) - 1.5 * (cy - py)) <= 2

    try:
        wait_for("the view to scroll to the pointer", point_kept, timeout=10)
    except AssertionError:
        zx, zy, _, _ = extents(window.page)
        check(False, "the point under the pointer moved: the page lies at %d,%d, was at %d,%d" % (zx, zy, px, py))
    window.keys("ctrl+0")
    wait_for("zoom 1", lambda: window.status_texts()[3] == "Zoom 100%" and extents(window.page)[2] == 595)

    # Three steps back through the "Objekt" menu (the text, the fourth and the third nudge), one
    # forward again (the third nudge): the text is "Text" again, three nudges remain.
    for _ in range(3):
        window.run_menu("Rückgängig")
    window.run_menu("Wiederherstellen")
    Screenshot("25-undone-three-redone-one")
    save(window, form)
    check(window.close() == 0, "brimvale design did not end with status 0")
    check(record(form_lines(form), "@String", "Brief") is None, "the changed text was not undone")
    x3, y3, w3, h3 = text_line(form)
    check(abs(x3 - x1 - 1.5) < 1e-6, "after undo and redo X is %r, not %r + 1.5 mm" % (x3, x1))
    check(y3 == y1 and w3 == w1, "undo and redo changed more than X: %r" % ((x3, y3, w3, h3),))


def group_fields():
    """Three input lines A, B, C; B and C grouped. Their canvas points at zoom 1."""
    form = gui.new_form("gruppe.zez")
    window = Designer(form)
    points = [(60, 100), (300, 100), (60, 200)]
    for x, y in points:
        window.keys("ctrl+e")
        window.click_canvas(x, y)
    window.click_canvas(305, 105)
    xdotool("keydown", "shift")
    window.click_canvas(65, 205)
    xdotool("keyup", "shift")
    window.click_tool("Gruppe bilden")
    save(window, form)
    check(window.close() == 0, "brimvale design did not end with status 0")
    lines = form_lines(form)
    check(lines.count("@Group") == 1 and lines.count("@InputString") == 3,
          "the form holds %d groups and %d input lines" % (lines.count("@Group"), lines.count("@InputString")))
    return form, points


def focused_editor(window):
    return [n for n in find_all(window.frame, "text")
            if has_state(n, pyatspi.STATE_SHOWING) and has_state(n, pyatspi.STATE_FOCUSED)]


def tab_through_a_group():
    form, points = group_fields()
    window = Designer(form, "--fill")
    px, py, _, _ = window.page_box

    def expect_editor_at(point, text, step):
        editor = wait_for("the editor over %r" % (point,),
                          lambda: [e for e in focused_editor(window)
                                   if abs(extents(e)[0] - (px + point[0])) <= 3
                                   and abs(extents(e)[1] - (py + point[1])) <= 3])[0]
        check(text_of(editor) == text, "%s: the editor holds %r, not %r" % (step, text_of(editor), text))
        return editor

    window.click_canvas(points[0][0] + 5, points[0][1] + 5)
    expect_editor_at(points[0], "Eingabe", "the click on A")
    for value, nxt in (("eins", 1), ("zwei", 2)):
        window.keys("ctrl+a")
        window.type(value)
        window.keys("Tab")
        expect_editor_at(points[nxt], "Eingabe", "Tab to field %d" % nxt)
    window.keys("ctrl+a")
    window.type("drei")
    Screenshot("26-fill-in-group")
    # Back to B, which holds what was typed there; then on to C again and round to A.
    window.keys("shift+Tab")
    expect_editor_at(points[1], "zwei", "Shift+Tab from C")
    window.keys("Tab")
    expect_editor_at(points[2], "drei", "Tab from B")
    window.keys("Tab")
    expect_editor_at(points[0], "eins", "Tab from C")
    check(window.close() == 0, "brimvale design --fill did not end with status 0")

    lines = form_lines(form)
    values = [lines[k + 2] for k in range(len(lines) - 2) if lines[k] == "@InputString"]
    check(values == ["eins", "zwei", "drei"], "saved values %r" % values)
    check(not any("\t" in line for line in lines), "a tab character was saved")


def main():
    for test in (resize_nudge_and_open, tab_through_a_group):
        try:
            test()
        except AssertionError as error:
            check(False, "%s: %s" % (test.__name__, error))
    if gui.failures:
        print("%d check(s) failed; screenshots and logs in %s" % (len(gui.failures), gui.OUT))
        return 1
    print("all checks passed; screenshots in " + gui.OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
