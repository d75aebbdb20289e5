#!/bin/sh
# Runs one GUI test of the dialogs on a virtual display with its own session bus, with the
# toolkit's load-time allocations added to the leak suppressions (see lsan-toolkit.supp). A
# critical message of the toolkit ends the program that made it.
# Usage: run-dialogs.sh TEST_SCRIPT BRIMVALE_EXE PROBE OUT_DIR
set -u
if [ $# -ne 4 ]; then
    echo "usage: $0 TEST_SCRIPT BRIMVALE_EXE PROBE OUT_DIR" >&2
    exit 2
fi
for tool in xvfb-run dbus-run-session xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing: the dialog window test is skipped"
        exit 77
    fi
done
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$4" || exit 2
name=$(basename "$1" .sh)
cat "$here/../lsan.supp" "$here/lsan-toolkit.supp" >"$4/$name.lsan.supp" || exit 2
LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$4/$name.lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0"
export LSAN_OPTIONS
exec env -u QX-DBMENUES -u BRIMVALE_ANSWERS -u NO_AT_BRIDGE G_DEBUG=fatal-criticals \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- "$1" "$2" "$3" "$4"
