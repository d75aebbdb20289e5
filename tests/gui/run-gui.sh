#!/bin/sh
# Runs an end-to-end test of the designer window on a virtual display with its own session bus
# (for the accessibility tree): designer_gui.py, or the test script given. Screenshots are kept in
# OUT_DIR for a look afterwards.
# Usage: run-gui.sh BRIMVALE_EXE EXAMPLES_DIR OUT_DIR [TEST_SCRIPT]
set -u
if [ $# -ne 3 ] && [ $# -ne 4 ]; then
    echo "usage: $0 BRIMVALE_EXE EXAMPLES_DIR OUT_DIR [TEST_SCRIPT]" >&2
    exit 2
fi
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is missing: the window test is skipped"
    exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
test_script=${4:-$here/designer_gui.py}
rm -rf "$3" && mkdir -p "$3" || exit 2
# The window test answers no question from the environment and must not see a caller's settings;
# a critical message of the toolkit ends the program that made it.
exec env -u QX-DBMENUES -u BRIMVALE_ANSWERS -u NO_AT_BRIDGE G_DEBUG=fatal-criticals \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    dbus-run-session -- /usr/bin/python3 "$test_script" "$1" "$2" "$3"
