#!/usr/bin/python3
# The designer window end to end, as a user works with it: `brimvale design` opens a form, the
# window's texts are read through the accessibility tree, xdotool clicks, drags and types, the
# screen is photographed and its pixels checked, and what the window saved is read back from the
# form file.
# Usage: designer_gui.py BRIMVALE_EXE EXAMPLES_DIR OUT_DIR (run it through run-gui.sh)
import os
import shutil
import subprocess
import sys
import time

import pyatspi

EXE, EXAMPLES, OUT = sys.argv[1:4]
TIMEOUT = 60  # seconds; a sanitized build starts slowly

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return condition


def wait_for(what, produce, timeout=TIMEOUT):
    end = time.time() + timeout
    while time.time() < end:
        try:
            value = produce()
        except Exception:  # the tree changes while it is read
            value = None
        if value:
            return value
        time.sleep(0.2)
    raise AssertionError("timed out waiting for " + what)


def xdotool(*arguments):
    subprocess.run(["xdotool", *[str(a) for a in arguments]], check=True)


# --- the accessibility tree ------------------------------------------------------------------

def children(node):
    for k in range(node.childCount):
        child = node.getChildAtIndex(k)
        if child is not None:
            yield child


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def find_all(node, role, name=None):
    return [n for n in walk(node) if n.getRoleName() == role and (name is None or n.name == name)]


def find(node, role, name=None):
    found = find_all(node, role, name)
    if not found:
        raise AssertionError("no %s %r in the window" % (role, name))
    return found[0]


def extents(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def has_state(node, state):
    return node.getState().contains(state)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


# --- the screen ------------------------------------------------------------------------------

class Screenshot:
    def __init__(self, name):
        self.path = os.path.join(OUT, name + ".png")
        subprocess.run(["import", "-window", "root", self.path], check=True)
        size = subprocess.run(["identify", "-format", "%w %h", self.path], check=True,
                              capture_output=True, text=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb = subprocess.run(["convert", self.path, "-depth", "8", "rgb:-"], check=True,
                                  capture_output=True).stdout

    def pixel(self, x, y):
        k = (y * self.width + x) * 3
        return tuple(self.rgb[k:k + 3])

    def count(self, box, test):
        x0, y0, x1, y1 = box
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if test(self.pixel(x, y)))


def dark(p):
    return sum(p) < 300


def white(p):
    return p == (255, 255, 255)


def grey(p):
    return p[0] == p[1] == p[2] and 100 <= p[0] <= 220


def bluish(p):
    return p[2] > p[0] + 50


# --- the window ------------------------------------------------------------------------------

class Designer:
    """One run of `brimvale design` (or `brimvale fill`), from start until the window has closed."""

    def __init__(self, form, *options, command="design"):
        self.log = open(os.path.join(OUT, os.path.basename(form) + ".log"), "a")
        self.process = subprocess.Popen([EXE, command, form, *options], stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.attach()

    def attach(self):
        """Waits for the program's designer window: the first, or the next one `fill` opens."""
        desktop = pyatspi.Registry.getDesktop(0)

        def frame():
            for app in children(desktop):
                if app.get_process_id() == self.process.pid:
                    frames = [f for f in find_all(app, "frame") if has_state(f, pyatspi.STATE_SHOWING)]
                    if frames:
                        return frames[0]
            if self.process.poll() is not None:
                raise SystemExit("brimvale ended with status %d before its window showed"
                                 % self.process.returncode)
            return None

        self.frame = wait_for("the designer window", frame)
        self.page = find(self.frame, "drawing area")
        wait_for("the page image", lambda: extents(self.page)[2] > 100)
        self.page_box = extents(self.page)
        # Keyboard input goes to the window even without a window manager.
        xdotool("mousemove", self.page_box[0] + 2, self.page_box[1] + 2)
        time.sleep(0.5)

    def settle(self):
        time.sleep(0.8)

    def menu_item(self, name):
        bar = find(self.frame, "menu bar")
        items = [n for n in walk(bar) if n.name == name and n.getRoleName() in ("menu item", "check menu item")]
        if not items:
            raise AssertionError("no menu entry %r" % name)
        return items[0]

    def click(self, node):
        x, y, w, h = extents(node)
        xdotool("mousemove", x + w // 2, y + h // 2, "click", 1)

    def run_menu(self, name):
        """Opens the item's menu with a click in the menu bar, then clicks the item."""
        item = self.menu_item(name)
        self.click(item.parent)
        wait_for("the menu holding " + name, lambda: has_state(item, pyatspi.STATE_SHOWING))
        time.sleep(0.3)
        self.click(item)
        self.settle()

    def click_tool(self, hint):
        self.click(find(self.frame, "push button", hint))
        self.settle()

    def canvas_point(self, cx, cy):
        return self.page_box[0] + cx, self.page_box[1] + cy

    def click_canvas(self, cx, cy):
        x, y = self.canvas_point(cx, cy)
        xdotool("mousemove", x, y, "click", 1)
        self.settle()

    def drag_canvas(self, cx, cy, dx, dy):
        x, y = self.canvas_point(cx, cy)
        xdotool("mousemove", x, y, "mousedown", 1)
        # A move starts only after the button was held a moment.
        time.sleep(0.6)
        steps = 10
        for k in range(1, steps + 1):
            xdotool("mousemove", x + dx * k // steps, y + dy * k // steps)
            time.sleep(0.05)
        time.sleep(0.3)
        xdotool("mouseup", 1)
        self.settle()

    def keys(self, *combos):
        for combo in combos:
            xdotool("key", "--clearmodifiers", combo)
            time.sleep(0.2)
        self.settle()

    def type(self, text):
        xdotool("type", "--delay", 60, text)
        self.settle()

    def status_texts(self):
        bars = [f for f in find_all(self.frame, "filler") if extents(f)[1] > self.page_box[1]]
        return [n.name for n in find_all(bars[-1], "label")]

    def close(self):
        self.run_menu("Zurück")
        try:
            status = self.process.wait(TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the window did not close after 'Zurück'")
        self.log.close()
        return status


def run_tests(*tests):
    """Runs each test, an AssertionError ending only that one; the exit status of the program."""
    for test in tests:
        try:
            test()
        except AssertionError as error:
            check(False, "%s: %s" % (test.__name__, error))
    return summary()


def summary():
    """The exit status of a test program: says how its checks went."""
    if failures:
        print("%d check(s) failed; screenshots and logs in %s" % (len(failures), OUT))
        return 1
    print("all checks passed; screenshots in " + OUT)
    return 0


# --- form files ------------------------------------------------------------------------------

def form_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8").replace("\r\n", "\n").split("\n")


def record(lines, tag, first_line):
    """Index of the tag line of the record `tag` whose first line is `first_line`."""
    for k in range(len(lines) - 1):
        if lines[k] == tag and lines[k + 1] == first_line:
            return k
    return None


def wait_saved(path, before):
    wait_for("the form to be saved", lambda: os.path.getmtime(path) != before)
    time.sleep(0.5)


# --- the tests -------------------------------------------------------------------------------

MM = 72 / 25.4  # canvas pixels per millimetre at zoom 1


def design_the_example():
    form = os.path.join(OUT, "halbjahreszeugnis.zez")
    shutil.copy(os.path.join(EXAMPLES, "halbjahreszeugnis.zez"), form)
    lines = form_lines(form)
    strings_before = lines.count("@String")
    heading = record(lines, "@String", "HALBJAHRESZEUGNIS")
    assert heading is not None, "the example has no heading"
    heading_x, heading_y = float(lines[heading + 13]), float(lines[heading + 14])

    window = Designer(form)
    check(window.frame.name == "Lumeno (): " + form, "caption: %r" % window.frame.name)
    menus = [n.name for n in children(find(window.frame, "menu bar"))]
    check(menus == ["Datei", "Ausrichten", "Einfügen", "Objekt", "Einstellungen", "Seite"], "menus: %r" % menus)
    datei = [n.name for n in children(find(window.frame, "menu", "Datei"))
             if has_state(n, pyatspi.STATE_VISIBLE)]
    check(datei == ["Laden", "Speichern", "Speichern unter", "Neues Formular", "Zurück"],
          "visible entries of Datei: %r" % datei)
    check(not has_state(window.menu_item("Überprüfung"), pyatspi.STATE_VISIBLE),
          "'Überprüfung' is shown without the database menus")
    tools = [n.name for n in find_all(find(window.frame, "tool bar"), "push button")]
    check(tools == ["Linie / Rechteck", "Einzeiliger Text", "Mehrzeiliger Text", "Grafik", "Anzeige vergrößern",
                    "Anzeige verkleinern", "Objekt löschen", "Text&Linien rot anzeigen", "Gruppe bilden",
                    "Gruppe auflösen", "Rückgängig", "Wiederherstellen"], "tool-bar buttons: %r" % tools)
    boxes = [n.name for n in find_all(find(window.frame, "tool bar"), "check box")]
    check(boxes == ["Texte", "Linien"], "tool-bar check boxes: %r" % boxes)
    check(window.status_texts()[2] == "1 / 2", "page panel: %r" % window.status_texts())
    px, py, pw, ph = window.page_box
    check((pw, ph) == (595, 842), "page image of %dx%d pixels, not A4 at zoom 1" % (pw, ph))

    shot = Screenshot("1-example-opened")
    check(white(shot.pixel(px + pw - 6, py + 6)), "the page's top-right corner is not white")
    check(grey(shot.pixel(px + pw + 40, py + 40)), "the scroll area beside the page is not grey")
    check(shot.count((px, py, px + pw, py + ph), dark) > 3000, "hardly any object pixels on the page")
    check(shot.count((px + 40, py + 90, px + 120, py + 190), bluish) > 500, "the school's crest is missing")
    old_heading = (px + 150, py + round(heading_y * MM) + 2, px + 450, py + round((heading_y + 10) * MM) - 2)
    heading_ink = shot.count(old_heading, dark)
    check(heading_ink > 300, "the heading is not where the form puts it")

    # A text line: the tool-bar button, then a click where it goes.
    window.click_tool("Einzeiliger Text")
    check(window.status_texts()[0] != "", "the status panel does not say what the click will do")
    window.click_canvas(60, 745)
    # The heading dragged down the page.
    drag = 510
    window.drag_canvas(300, round((heading_y + 5) * MM), 0, drag)
    shot = Screenshot("2-text-inserted-heading-moved")
    # The position panel shows the whole text of the move, not a cut one ending in an ellipsis:
    # its last characters each have a place of their own (an ellipsis stands for all it hides)
    # inside the panel, and its ink ends there too.
    position = window.status_texts()[1]
    check(position.startswith("Verschiebe: x=") and position.endswith("mm"), "position panel: %r" % position)
    bars = [f for f in find_all(window.frame, "filler") if extents(f)[1] > window.page_box[1]]
    panel = find_all(bars[-1], "label")[1]
    lx, ly, lw, lh = extents(panel)
    text = panel.queryText()
    tail = [text.getCharacterExtents(k, pyatspi.DESKTOP_COORDS) for k in range(len(position) - 6, len(position))]
    starts = [c[0] for c in tail]
    check(starts == sorted(set(starts)) and starts[-1] + tail[-1][2] <= lx + lw,
          "the position panel (%d px from %d) cuts %r: its last characters start at %r" % (lw, lx, position, starts))
    inked = [x for x in range(lx, lx + lw) for y in range(ly, ly + lh) if dark(shot.pixel(x, y))]
    check(inked and max(inked) < lx + lw - 8 and max(inked) >= starts[-1],
          "the position panel's ink (%s to %s) does not end with its text"
          % (min(inked, default=None), max(inked, default=None)))
    check(shot.count(old_heading, dark) < heading_ink // 5, "the heading is still at its old place")
    new_heading = (old_heading[0], old_heading[1] + drag, old_heading[2], old_heading[3] + drag)
    check(shot.count(new_heading, dark) > heading_ink // 2, "the heading is not at its new place")
    check(shot.count((px + 58, py + 743, px + 130, py + 770), dark) > 20, "the new text line is not drawn")

    before = os.path.getmtime(form)
    window.keys("ctrl+s")
    wait_saved(form, before)
    check(window.close() == 0, "brimvale design did not end with status 0")

    lines = form_lines(form)
    check(lines.count("@String") == strings_before + 1,
          "%d text lines saved, %d expected" % (lines.count("@String"), strings_before + 1))
    check(record(lines, "@String", "Text") is not None, "the new text line is not in the saved form")
    heading = record(lines, "@String", "HALBJAHRESZEUGNIS")
    moved_x, moved_y = float(lines[heading + 13]), float(lines[heading + 14])
    expected_y = heading_y + drag / MM
    check(abs(moved_x - heading_x) <= 1.0, "the heading moved sideways to X %.1f" % moved_x)
    check(abs(moved_y - expected_y) <= 2.0, "the heading's Y is %.1f, not about %.1f" % (moved_y, expected_y))


def new_form(name):
    """An empty form saved by the library as OUT/name; its path."""
    form = os.path.join(OUT, name)
    script = os.path.join(OUT, "neu.script")
    with open(script, "w") as f:
        f.write('call DES_Load\ncall New\ncall SaveAs "%s"\n' % form)
    subprocess.run([EXE, "run", script], check=True, capture_output=True)
    return form


def fill_a_field():
    form = new_form("eingabe.zez")

    # Designing: an input line inserted with its shortcut and a click, saved.
    window = Designer(form)
    window.keys("ctrl+e")
    window.click_canvas(100, 100)
    before = os.path.getmtime(form)
    window.keys("ctrl+s")
    wait_saved(form, before)
    check(window.close() == 0, "brimvale design did not end with status 0")
    check(form_lines(form).count("@InputString") == 1, "the input line was not saved")

    # Filling: only the field reacts; a click opens its editor, Tab commits the typed text.
    window = Designer(form, "--fill")
    check(not has_state(find(window.frame, "tool bar"), pyatspi.STATE_SHOWING), "the tool bar shows in fill mode")
    check(not has_state(window.menu_item("Druckvorschau"), pyatspi.STATE_VISIBLE),
          "'Druckvorschau' is shown in fill mode")
    window.click_canvas(110, 106)
    editor = wait_for("the field's editor", lambda: [n for n in find_all(window.frame, "text")
                                                     if has_state(n, pyatspi.STATE_SHOWING)])[0]
    check(text_of(editor) == "Eingabe", "the editor starts with %r" % text_of(editor))
    window.keys("ctrl+a")
    window.type("Klassenfahrt")
    shot = Screenshot("3-fill-mode-editing")
    ex, ey, ew, eh = extents(editor)
    check(shot.count((ex, ey, ex + ew, ey + eh), dark) > 30, "the typed text is not visible in the editor")
    window.keys("Tab")
    # The only field is the next one as well: its editor opens again, with the committed text.
    editor = wait_for("the field's editor", lambda: [n for n in find_all(window.frame, "text")
                                                     if has_state(n, pyatspi.STATE_SHOWING)])[0]
    check(text_of(editor) == "Klassenfahrt", "after Tab the field holds %r" % text_of(editor))
    # A click beside every field closes the editor; the page shows the value.
    window.click_canvas(400, 600)
    check(not [n for n in find_all(window.frame, "text") if has_state(n, pyatspi.STATE_SHOWING)],
          "the editor stays open after a click beside the field")
    shot = Screenshot("4-fill-mode-committed")
    px, py, _, _ = window.page_box
    check(shot.count((px + 98, py + 98, px + 200, py + 125), dark) > 30, "the committed value is not drawn")
    check(window.close() == 0, "brimvale design --fill did not end with status 0")
    lines = form_lines(form)
    check(record(lines, "@InputString", "") is not None and "Klassenfahrt" in lines,
          "the typed value is not in the saved form")


def undo_and_redo():
    form = new_form("rueckgaengig.zez")
    window = Designer(form)
    undo_item, redo_item = window.menu_item("Rückgängig"), window.menu_item("Wiederherstellen")
    undo_tool = find(window.frame, "push button", "Rückgängig")
    redo_tool = find(window.frame, "push button", "Wiederherstellen")

    def usable(*nodes):
        return [has_state(n, pyatspi.STATE_SENSITIVE) for n in nodes]

    check(usable(undo_item, redo_item, undo_tool, redo_tool) == [False] * 4,
          "undo and redo are offered on a form just opened")
    px, py, _, _ = window.page_box
    line = (px + 98, py + 98, px + 170, py + 125)

    def ink():
        return Screenshot("8-undo").count(line, dark)

    window.keys("ctrl+t")
    window.click_canvas(100, 100)
    drawn = ink()
    check(drawn > 20, "the new text line is not drawn")
    check(usable(undo_item, redo_item) == [True, False], "after an edit: undo, redo usable %r"
          % usable(undo_item, redo_item))
    window.keys("alt+BackSpace")
    shot = Screenshot("8-undo-by-key")
    check(shot.count(line, dark) == 0, "the text line is still drawn after Alt+Backspace")
    check(usable(undo_item, redo_item, undo_tool, redo_tool) == [False, True, False, True],
          "after undo: %r" % usable(undo_item, redo_item, undo_tool, redo_tool))
    window.keys("ctrl+y")
    check(ink() > drawn // 2, "Ctrl+Y did not bring the text line back")
    window.click_tool("Rückgängig")
    check(ink() == 0, "the tool-bar button did not undo")
    window.click_tool("Wiederherstellen")
    window.run_menu("Rückgängig")
    check(ink() == 0, "the menu entry did not undo")
    before = os.path.getmtime(form)
    window.keys("ctrl+s")
    wait_saved(form, before)
    check(window.close() == 0, "brimvale design did not end with status 0")
    check(form_lines(form).count("@String") == 0, "the undone text line was saved")


def showing_dialogs(app, *roles):
    return [d for role in roles for d in find_all(app, role) if has_state(d, pyatspi.STATE_SHOWING)]


def save_under_another_name():
    form = os.path.join(OUT, "eingabe.zez")
    copy = os.path.join(OUT, "kopie.zez")
    window = Designer(form)
    app = window.frame.parent
    # The last time the name is typed without its extension, which the save adds: the question
    # is about that file all the same.
    for attempt in ("new file", "existing file", "existing file, no extension"):
        saved = os.path.getmtime(copy) if os.path.exists(copy) else None
        window.run_menu("Speichern unter")
        chooser = wait_for("the file chooser", lambda: showing_dialogs(app, "file chooser"))[0]
        check(chooser.name == "Formular speichern unter", "file chooser titled %r" % chooser.name)
        buttons = [n.name for n in find_all(chooser, "push button") if n.name in ("Abbrechen", "Speichern")]
        check(buttons == ["Abbrechen", "Speichern"], "file chooser buttons: %r" % buttons)
        if attempt == "new file":
            Screenshot("7-save-as-chooser")
            # The chooser's own texts are German like the rest, and it starts in the form's folder.
            names = wait_for("the form's folder in the chooser",
                             lambda: {n.name for n in walk(chooser)} if "eingabe.zez" in
                             {n.name for n in walk(chooser)} else None, timeout=10)
            check({"Andere Orte", "Größe"} <= names and not {"Other Locations", "Size"} & names,
                  "the chooser's own texts are not German: %r" % sorted(n for n in names if n))
        time.sleep(0.5)
        window.type(copy if attempt != "existing file, no extension" else copy[:-len(".zez")])
        window.keys("Return")
        if attempt != "new file":
            question = wait_for("the question before overwriting", lambda: showing_dialogs(app, "alert"))[0]
            labels = [n.name for n in find_all(question, "label")]
            check('Die Datei "%s" existiert bereits. Soll sie überschrieben werden?' % copy in labels,
                  "overwrite question: %r" % labels)
            window.click(find(question, "push button", "Ja"))
        wait_for("the form saved under the new name",
                 lambda: os.path.exists(copy) and os.path.getmtime(copy) != saved)
        window.settle()
    check(window.frame.name == "Lumeno (): " + copy, "caption after saving: %r" % window.frame.name)
    check(window.close() == 0, "brimvale design did not end with status 0")
    check(form_lines(copy).count("@InputString") == 1, "the copy is not the form")


def closing_asks_before_discarding():
    form = os.path.join(OUT, "eingabe.zez")
    saved = os.path.getmtime(form)
    window = Designer(form)
    window.click_tool("Einzeiliger Text")
    window.click_canvas(300, 300)
    app = window.frame.parent

    def ask():
        window.run_menu("Zurück")
        return wait_for("the question", lambda: showing_dialogs(app, "alert"))[0]

    question = ask()
    titled = subprocess.run(["xdotool", "search", "--name", "^Bestätigung$"], capture_output=True, text=True)
    check(titled.stdout.strip() != "", "no window titled 'Bestätigung'")
    labels = [n.name for n in find_all(question, "label")]
    check("Daten sichern?" in labels, "question texts: %r" % labels)
    buttons = [n.name for n in find_all(question, "push button")]
    check(buttons == ["Ja", "Nein", "Abbrechen"], "question buttons: %r" % buttons)
    Screenshot("5-question-on-close")
    # Escape and "Abbrechen" call the closing off: the window stays, and since the work is still
    # unsaved, the next attempt asks again.
    # Without a window manager the keyboard goes to the window under the pointer.
    x, y, w, h = extents(question)
    xdotool("mousemove", x + w // 2, y + 5)
    xdotool("key", "Escape")
    wait_for("the question to go", lambda: not showing_dialogs(app, "alert"))
    question = ask()
    check(window.process.poll() is None, "the window closed after Escape on the question")
    window.click(find(question, "push button", "Abbrechen"))
    wait_for("the question to go", lambda: not showing_dialogs(app, "alert"))
    question = ask()
    window.click(find(question, "push button", "Nein"))
    try:
        status = window.process.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        window.process.kill()
        raise AssertionError("the window did not close after 'Nein'")
    check(status == 0, "brimvale design did not end with status 0")
    check(os.path.getmtime(form) == saved, "the form was saved although the answer was 'Nein'")


def prompt_for_a_value():
    script = os.path.join(OUT, "eingabe.script")
    with open(script, "w") as f:
        f.write('call DES_Load\n'
                'call ParameterEingabe "Wert eingeben" "Welche Klasse?" "7b" true\n'
                'call ParameterEingabe "Noch einmal" "Welche Klasse?" "8c" true\n')
    process = subprocess.Popen([EXE, "run", script], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               text=True)
    desktop = pyatspi.Registry.getDesktop(0)

    def dialog(name):
        for app in children(desktop):
            if app.get_process_id() == process.pid:
                found = [d for d in find_all(app, "dialog", name) if has_state(d, pyatspi.STATE_SHOWING)]
                if found:
                    return found[0]
        return None

    prompt = wait_for("the value prompt", lambda: dialog("Wert eingeben"))
    check([n.name for n in find_all(prompt, "label")][:1] == ["Welche Klasse?"], "the prompt's label")
    edit = find(prompt, "text")
    check(text_of(edit) == "7b", "the edit holds %r" % text_of(edit))
    check(edit.queryText().getNSelections() == 1, "the value is not selected")
    remember = find(prompt, "check box", "Für diesen Ausdruck merken?")
    check(has_state(remember, pyatspi.STATE_CHECKED), "the check box starts unchecked")
    x, y, w, h = extents(prompt)
    xdotool("mousemove", x + w // 2, y + 5)
    xdotool("type", "--delay", 60, "8a")
    time.sleep(0.5)
    shot = Screenshot("6-value-prompt")
    light = shot.count((x, y, x + w, y + h), lambda p: min(p) > 200)
    check(light > w * h * 3 // 4, "the prompt is not drawn on the screen")
    ex, ey, ew, eh = extents(edit)
    check(shot.count((ex, ey, ex + ew, ey + eh), dark) > 20, "the typed value is not in the edit")
    xdotool("key", "Return")
    wait_for("the second prompt", lambda: dialog("Noch einmal"))
    time.sleep(0.5)
    xdotool("key", "Escape")
    try:
        trace = process.communicate(timeout=TIMEOUT)[0]
    except subprocess.TimeoutExpired:
        process.kill()
        raise AssertionError("the prompts did not end")
    results = [line for line in trace.splitlines() if line.startswith("= ")]
    check(results == ['= "8a" remember=1', '= "" remember=0'], "prompt results: %r" % results)


def main():
    return run_tests(design_the_example, fill_a_field, save_under_another_name, closing_asks_before_discarding,
                     prompt_for_a_value, undo_and_redo)


if __name__ == "__main__":
    sys.exit(main())
