#!/usr/bin/python3
# Values typed into a bound input field end to end: a form printed once per pupil of its
# selection query has a field bound to the host value "!Bemerkung". Filled in with
# `brimvale design --fill --db`, the remark lands in the database for the pupil the form shows,
# and a later print puts it on that pupil's certificate only; the others get the --value default.
# A database that cannot be written stops the fill-in before the window opens.
# Usage: values_gui.py BRIMVALE_EXE EXAMPLES_DIR OUT_DIR (run it through run-gui.sh)
import os
import shutil
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import designer_gui as gui  # noqa: E402  (the window helpers; it reads the same arguments)
from designer_gui import Designer, Screenshot, check, find_all, has_state, text_of, wait_for  # noqa: E402

import pyatspi  # noqa: E402

OUT = gui.OUT
MM = gui.MM
# The selection prints pupils 1, 2 and 3 ("Schüler <PageDef>" on each certificate).
SELECTION_FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host", "print-selection.zez")
# The remark field: 100 x 8 mm at (20, 90) mm.
REMARK = ["@InputString", "!Bemerkung", "Eingabe", "0.2", "2", "0.2", "-1.0", "", "FALSE", "0.0", "DejaVu Sans",
          "12.0", "0", "0", "20.0", "90.0", "100.0", "8.0", "", "0"]
DEFAULT = ["--value", "Bemerkung=keine"]


def make_form_and_database():
    form = os.path.join(OUT, "bemerkung.zez")
    shutil.copyfile(SELECTION_FORM, form)
    with open(form, "ab") as f:
        f.write(("\r\n".join(REMARK) + "\r\n").encode("utf-8"))
    db = os.path.join(OUT, "schule.sqlite")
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
    return gui.run_tests(a_remark_for_one_pupil, a_database_that_cannot_keep_values)


if __name__ == "__main__":
    sys.exit(main())
