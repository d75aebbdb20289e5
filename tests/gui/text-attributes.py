#!/usr/bin/python3
# Prints the font attributes that the accessibility tree reports for a text of a running program,
# one "key=value" a line, for the GUI tests to check how a window shows its texts.
# Usage: text-attributes.py PID ROLE [NAME]   (the first showing node of that role and name)
import sys
import time

import pyatspi

pid, role = int(sys.argv[1]), sys.argv[2]
name = sys.argv[3] if len(sys.argv) > 3 else None


def walk(node):
    yield node
    for k in range(node.childCount):
        child = node.getChildAtIndex(k)
        if child is not None:
            yield from walk(child)


def find():
    desktop = pyatspi.Registry.getDesktop(0)
    for k in range(desktop.childCount):
        app = desktop.getChildAtIndex(k)
        if app is None or app.get_process_id() != pid:
            continue
        for node in walk(app):
            if (node.getRoleName() == role and (name is None or node.name == name)
                    and node.getState().contains(pyatspi.STATE_SHOWING)):
                return node
    return None


node = None
for _ in range(100):
    try:
        node = find()
    except Exception:  # the tree changes while it is read
        node = None
    if node is not None:
        break
    time.sleep(0.2)
if node is None:
    print("no showing %s %r in process %d" % (role, name, pid), file=sys.stderr)
    sys.exit(1)
text = node.queryText()


def pairs(found):
    # Either "key:value" strings or a mapping, depending on the binding's version.
    if isinstance(found, dict):
        return found
    return dict(a.split(":", 1) for a in found)


attributes = pairs(text.getDefaultAttributeSet())
attributes.update(pairs(text.getAttributeRun(0, False)[0]))
for key in sorted(attributes):
    print("%s=%s" % (key, attributes[key]))
