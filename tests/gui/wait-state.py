#!/usr/bin/python3
# Waits until the accessibility tree of a running program has a showing node of role ROLE named
# NAME in state STATE (a pyatspi state name such as "selected"), for the shell GUI tests to wait
# for what they mean. Tables are not searched: their cells can number hundreds of thousands.
# Usage: wait-state.py PID ROLE NAME STATE   (exit status 1 after 30 s without it)
import sys
import time

import pyatspi

pid, role, name, state_name = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
state = getattr(pyatspi, "STATE_" + state_name.upper())


def walk(node):
    yield node
    if node.getRoleName() in ("table", "tree table"):
        return
    for k in range(node.childCount):
        child = node.getChildAtIndex(k)
        if child is not None:
            yield from walk(child)


def found():
    desktop = pyatspi.Registry.getDesktop(0)
    for k in range(desktop.childCount):
        app = desktop.getChildAtIndex(k)
        if app is None or app.get_process_id() != pid:
            continue
        for node in walk(app):
            if node.getRoleName() == role and node.name == name:
                states = node.getState()
                if states.contains(pyatspi.STATE_SHOWING) and states.contains(state):
                    return True
    return False


end = time.time() + 30
while time.time() < end:
    try:
        if found():
            sys.exit(0)
    except Exception:  # the tree changes while it is read
        pass
    time.sleep(0.2)
sys.exit(1)
