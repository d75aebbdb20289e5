#!/usr/bin/python3
# Values typed into a bound input field end to end: a form printed once per pupil of its
# selection query has a field bound to the host value "!Bemerkung". Filled in with
# `brimvale design --fill --db`, the remark lands in the database for the pupil the form shows,
# and a later print puts it on that pupil's certificate only; the others get the --value default.
# A database that cannot be written stops the fill-in before the window opens.
# `brimvale fill` goes through the class pupil by pupil: two pupils get different remarks in two
# fill windows, the question between them names the next pupil, and the print shows each remark
# on its own pupil's certificate only; the form file stays as it was.
# Usage: values_gui.py BRIMVALE_EXE EXAMPLES_DIR OUT_DIR (run it through run-gui.sh)
import os
import shutil
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import designer_gui as gui  # noqa: E402  (the window helpers; it reads the same arguments)
from designer_gui import Designer, Screenshot, check, find, find_all, has_state, text_of, wait_for  # noqa: E402

import pyatspi  # noqa: E402

OUT = gui.OUT
MM = gui.MM
# The selection prints pupils 1, 2 and 3 ("Schüler <PageDef>" on each certificate).
SELECTION_FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host", "print-selection.zez")
# The remark field: 100 x 8 mm at (20, 90) mm.
REMARK = ["@InputString", "!Bemerkung", "Eingabe", "0.2", "2", "0.2", "-1.0", "", "FALSE", "0.0", "DejaVu Sans",
          "12.0", "0", "0", "20.0", "90.0", "100.0", "8.0", "", "0"]
DEFAULT = ["--value", "Bemerkung=keine"]


def make_form_and_database(name="bemerkung"):
    form = os.path.join(OUT, name + ".zez")
    shutil.copyfile(SELECTION_FORM, form)
    with open(form, "ab") as f:
        f.write(("\r\n".join(REMARK) + "\r\n").encode("utf-8"))
    db = os.path.join(OUT, "schule.sqlite" if name == "bemerkung" else name + ".sqlite")
    with sqlite3.connect(db) as connection:
        connection.executescript("CREATE TABLE schueler(id INTEGER, name TEXT);"
                                 "INSERT INTO schueler VALUES (1, 'Anna'), (2, 'Ben'), (3, 'Cem');"
                                 "CREATE TABLE noten(schueler INTEGER, fach TEXT, note INTEGER);")
    connection.close()
    return form, db


def showing_editor(window):
    return [n for n in find_all(window.frame, "text") if has_state(n, pyatspi.STATE_SHOWING)]


def stored(db):
    connection = sqlite3.connect(db)
    try:
        return connection.execute("SELECT record, expression, value FROM brimvale_values").fetchall()
    finally:
        connection.close()


def certificates(form, db):
    """The texts of the printed certificates, one per page."""
    pdf = os.path.join(OUT, "zeugnisse.pdf")
    run = subprocess.run([gui.EXE, "print", form, "--db", db, *DEFAULT, "--quiet", "-o", pdf],
                         capture_output=True, text=True)
    check(run.returncode == 0, "print ended with %d: %s" % (run.returncode, run.stderr))
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
    return [" ".join(page.split()) for page in text.split("\f") if page.strip()]


def a_remark_for_one_pupil():
    form, db = make_form_and_database()
    window = Designer(form, "--fill", "--db", db, *DEFAULT)
    window.click_canvas(round(30 * MM), round(94 * MM))
    editor = wait_for("the remark's editor", lambda: showing_editor(window))[0]
    # The first pupil has no remark yet: the field starts with the default.
    check(text_of(editor) == "keine", "the editor starts with %r" % text_of(editor))
    window.keys("ctrl+a")
    window.type("arbeitet sorgfaeltig")
    window.keys("Tab")
    editor = wait_for("the field's editor again", lambda: showing_editor(window))[0]
    check(text_of(editor) == "arbeitet sorgfaeltig", "after Tab the field holds %r" % text_of(editor))
    Screenshot("1-remark-typed")
    check(window.close() == 0, "brimvale design --fill did not end with status 0")
    check(stored(db) == [("1", "Bemerkung", "arbeitet sorgfaeltig")], "the database holds %r" % stored(db))

    # A new run prints the remark on the first pupil's certificate only.
    pages = certificates(form, db)
    check(len(pages) == 3, "%d certificates printed: %r" % (len(pages), pages))
    if len(pages) == 3:
        check("Schüler 1" in pages[0] and "arbeitet sorgfaeltig" in pages[0] and "keine" not in pages[0],
              "the first certificate reads %r" % pages[0])
        for page in pages[1:]:
            check("keine" in page and "sorgfaeltig" not in page, "another certificate reads %r" % page)


def question(process):
    """The dialog asking for the next pupil, once it shows."""
    desktop = pyatspi.Registry.getDesktop(0)

    def dialog():
        for app in gui.children(desktop):
            if app.get_process_id() == process.pid:
                found = [d for d in find_all(app, "dialog", "Zeugnisse ausfüllen")
                         if has_state(d, pyatspi.STATE_SHOWING)]
                if found:
                    return found[0]
        check(process.poll() is None, "brimvale fill ended before asking for the next pupil")
        return None

    return wait_for("the question for the next pupil", dialog)


def answer(dialog, key):
    """Answers the question with KEY (Return or Escape) and waits until it has gone."""
    x, y, w, h = gui.extents(dialog)
    gui.xdotool("mousemove", x + w // 2, y + 5)
    time.sleep(0.3)
    gui.xdotool("key", key)

    def gone():
        try:
            return not has_state(dialog, pyatspi.STATE_SHOWING)
        except Exception:  # the dialog's accessible is gone with it
            return True

    wait_for("the question to close", gone)


def type_remark(window, remark):
    """Types REMARK into the remark field of the fill window; the text the editor started with."""
    window.click_canvas(round(30 * MM), round(94 * MM))
    editor = wait_for("the remark's editor", lambda: showing_editor(window))[0]
    before = text_of(editor)
    window.keys("ctrl+a")
    window.type(remark)
    window.keys("Tab")
    editor = wait_for("the field's editor again", lambda: showing_editor(window))[0]
    check(text_of(editor) == remark, "after Tab the field holds %r" % text_of(editor))
    return before


def pupil_by_pupil():
    form, db = make_form_and_database("klasse")
    # Each pupil's grade shows in their window (a query variable evaluated for that pupil).
    with sqlite3.connect(db) as connection:
        connection.execute("INSERT INTO noten VALUES (1, 'Deutsch', 2), (2, 'Deutsch', 4)")
    connection.close()
    with open(form, "rb") as f:
        form_before = f.read()
    window = Designer(form, "--db", db, *DEFAULT, command="fill")
    check(type_remark(window, "liest gern") == "keine", "the first pupil's field did not start empty")
    Screenshot("2-fill-first-pupil")
    window.run_menu("Zurück")
    asked = question(window.process)
    edit = find(asked, "text")
    check(text_of(edit) == "2", "the question proposes %r as the next pupil" % text_of(edit))
    check(any("Datensatz 1 (1 von 3) ist ausgefüllt." in n.name for n in find_all(asked, "label")),
          "the question's text: %r" % [n.name for n in find_all(asked, "label")])
    Screenshot("3-fill-next-pupil-question")
    answer(asked, "Return")

    window.attach()
    # The second pupil's window does not show the first pupil's remark.
    started = type_remark(window, "rechnet schnell")
    check(started == "keine", "the second pupil's field started with %r" % started)
    Screenshot("4-fill-second-pupil")
    window.run_menu("Zurück")
    asked = question(window.process)
    check(text_of(find(asked, "text")) == "3", "the question proposes %r" % text_of(find(asked, "text")))
    answer(asked, "Escape")
    try:
        status = window.process.wait(gui.TIMEOUT)
    except subprocess.TimeoutExpired:
        window.process.kill()
        raise AssertionError("brimvale fill did not end after the question was cancelled")
    window.log.close()
    check(status == 0, "brimvale fill ended with status %d" % status)
    check(sorted(stored(db)) == [("1", "Bemerkung", "liest gern"), ("2", "Bemerkung", "rechnet schnell")],
          "the database holds %r" % stored(db))
    with open(form, "rb") as f:
        check(f.read() == form_before, "brimvale fill changed the form file")

    pages = certificates(form, db)
    check(len(pages) == 3, "%d certificates printed: %r" % (len(pages), pages))
    if len(pages) == 3:
        check("Deutsch: 2" in pages[0] and "Deutsch: 4" in pages[1], "the grades printed: %r" % pages[:2])
        check("Schüler 1" in pages[0] and "liest gern" in pages[0] and "rechnet" not in pages[0]
              and "keine" not in pages[0], "the first certificate reads %r" % pages[0])
        check("Schüler 2" in pages[1] and "rechnet schnell" in pages[1] and "liest" not in pages[1]
              and "keine" not in pages[1], "the second certificate reads %r" % pages[1])
        check("Schüler 3" in pages[2] and "keine" in pages[2], "the third certificate reads %r" % pages[2])


def a_database_that_cannot_keep_values():
    form, db = os.path.join(OUT, "bemerkung.zez"), os.path.join(OUT, "schule.sqlite")
    readonly = os.path.join(OUT, "nur-lesen.sqlite")
    shutil.copyfile(db, readonly)
    # A newer writing format in the header: readable, but not writable, for every user.
    with open(readonly, "r+b") as f:
        f.seek(18)
        f.write(b"\x03")
    with open(readonly, "rb") as f:
        before = f.read()
    run = subprocess.run([gui.EXE, "design", form, "--fill", "--db", readonly, "--quiet"],
                         capture_output=True, text=True, timeout=gui.TIMEOUT)
    check(run.returncode == 1, "design --fill on a read-only database ended with %d" % run.returncode)
    check(run.stderr == "brimvale: cannot store values in %s: attempt to write a readonly database\n" % readonly,
          "the message was %r" % run.stderr)
    with open(readonly, "rb") as f:
        check(f.read() == before, "the read-only database changed")


def main():
    return gui.run_tests(a_remark_for_one_pupil, a_database_that_cannot_keep_values, pupil_by_pupil)


if __name__ == "__main__":
    sys.exit(main())
