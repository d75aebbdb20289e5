#!/usr/bin/env bash
# The window toolkit lives in its own plugin: the library does not link it, a print run does not
# load it, and a plugin that is missing, broken or without its entry leaves the window calls as
# they are without a display (the log says which file failed) instead of crashing.
# Usage: check-toolkit-plugin.sh BRIMVALE LIBRARY_DIR EXAMPLES_DIR SCHULE_SQLITE HOST_TESTS_DIR
set -euo pipefail
absolute() { (cd "$(dirname "$1")" && printf '%s/%s\n' "$(pwd)" "$(basename "$1")"); }
brimvale=$(absolute "$1")
libdir=$(cd "$2" && pwd)
examples=$(cd "$3" && pwd)
db=$(absolute "$4")
hosttests=$(cd "$5" && pwd)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "check-toolkit-plugin: $*" >&2
  status=1
}

# No toolkit library among the dependencies of the library or its core (names only: a build
# folder's path may contain anything).
for lib in libBrimvale.so libBrimvaleCore.so; do
  linked=$(ldd "$libdir/$lib" | awk '{print $1}' | grep -Ei 'gtk|libgdk-|gdkmm|sourceview|libatk' || true)
  [ -z "$linked" ] || fail "$lib links the toolkit: $linked"
done
[ -f "$libdir/libBrimvaleGtk.so" ] || fail "libBrimvaleGtk.so is not beside the library"

# A print run never maps the plugin nor the toolkit.
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" \
  "$brimvale" print "$examples/halbjahreszeugnis.zez" --db "$db" --quiet -o "$work/print.pdf"
[ -s "$work/print.pdf" ] || fail "the print run made no file"
loaded=$(cat "$work"/loader.* | grep -oE 'file=[^ ]+' | sed 's|^file=||; s|.*/||' | sort -u)
grep -q 'libBrimvale.so' <<<"$loaded" || fail "the loader trace does not show the library: $loaded"
if grep -Ei 'gtk|libgdk-|gdkmm|sourceview|libatk' <<<"$loaded"; then
  fail "a print run loaded the toolkit"
fi

# The window calls without a usable plugin: the trace of the no-display script, with one log line
# naming what could not be loaded before the first report.
normalise() {
  sed -E 's/(\\n  at 0x[0-9a-f]+)+/\\n  at <frames>/g; s/^log DoRegisterCalls: [1-9][0-9]*$/log DoRegisterCalls: <count>/' "$1"
}
normalise "$hosttests/designer-no-display.expected" >"$work/expected.without"
printf 'not a shared object\n' >"$work/broken.so"
while IFS='|' read -r name plugin reason; do
  mkdir "$work/$name"
  (cd "$work/$name" && ln -s "$hosttests/../fixtures" fixtures && ln -s "$hosttests" host &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u QX-DBMENUES -u BRIMVALE_ANSWERS BRIMVALE_TOOLKIT_PLUGIN="$plugin" \
      "$brimvale" run host/designer-no-display.script >trace 2>stderr) ||
    fail "$name: brimvale failed: $(cat "$work/$name/stderr")"
  normalise "$work/$name/trace" >"$work/$name/actual"
  line="log Brimvale: Fensterbibliothek nicht geladen: $plugin: $reason"
  [ "$(grep -cxF -- "$line" "$work/$name/actual")" -eq 1 ] ||
    fail "$name: the log line \"$line\" is not there once: $(grep Fensterbibliothek "$work/$name/actual" || true)"
  # Only the first call that needs the toolkit tries to load it.
  grep -vxF -- "$line" "$work/$name/actual" >"$work/$name/rest"
  diff -u "$work/expected.without" "$work/$name/rest" || fail "$name: the trace differs from the one without a display"
  [ "$(grep -n -- 'Fensterbibliothek' "$work/$name/actual" | cut -d: -f1)" -lt \
    "$(grep -n -- 'RaiseError (DES_OpenDesigner)' "$work/$name/actual" | cut -d: -f1)" ] ||
    fail "$name: the load failure is not logged before the call's report"
done <<CASES
missing|$work/nowhere/libBrimvaleGtk.so|cannot open shared object file: No such file or directory
broken|$work/broken.so|file too short
without-entry|$libdir/libmonocall.so|undefined symbol: BrimvaleWindowToolkit
CASES
exit $status
