#!/bin/sh
# Runs one host script through `brimvale run` and compares its trace with the .expected file
# beside it. The script runs in a fresh directory that holds `fixtures` (tests/fixtures) and
# `host` (the script's own folder), so scripts name their files relative to those.
# Usage: run-script.sh BRIMVALE_EXE SCRIPT
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 BRIMVALE_EXE SCRIPT" >&2
    exit 2
fi

absolute() {
    case $1 in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s/%s\n' "$(pwd)" "$1" ;;
    esac
}

exe=$(absolute "$1")
script_dir=$(cd "$(dirname "$2")" && pwd) || exit 2
script="$script_dir/$(basename "$2")"
expected="${script%.script}.expected"
fixtures=$(cd "$script_dir/../fixtures" && pwd) || exit 2

if [ ! -f "$expected" ]; then
    echo "missing expected trace $expected" >&2
    exit 1
fi

tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/run"
ln -s "$fixtures" "$tmp/run/fixtures"
ln -s "$script_dir" "$tmp/run/host"

# The library reads these from the environment; a caller's settings must not change a trace.
(cd "$tmp/run" &&
    env -u DISPLAY -u WAYLAND_DISPLAY -u QX-DBMENUES -u BRIMVALE_ANSWERS "$exe" run "$script") \
    >"$tmp/actual" 2>"$tmp/stderr"
status=$?

if [ $status -ne 0 ]; then
    echo "brimvale exited with status $status" >&2
    cat "$tmp/stderr" >&2
    exit 1
fi

# Stack frames of exception reports differ from build to build.
normalise() {
    sed -E 's/(\\n  at 0x[0-9a-f]+)+/\\n  at <frames>/g' "$1"
}
normalise "$expected" >"$tmp/expected.normalised"
normalise "$tmp/actual" >"$tmp/actual.normalised"

# The number of registered calls grows with the library, so only a script that says
# `# pins DoRegisterCalls` compares it. Every other expected trace writes a positive count as
# `<count>`; a count of 0 (nothing registered) is always compared.
if ! grep -q '^# pins DoRegisterCalls$' "$script"; then
    sed -E -i 's/^log DoRegisterCalls: [1-9][0-9]*$/log DoRegisterCalls: <count>/' "$tmp/actual.normalised"
fi

if ! diff -u --label "$expected" --label "trace of $script" "$tmp/expected.normalised" "$tmp/actual.normalised"; then
    if [ -s "$tmp/stderr" ]; then
        echo "--- stderr of brimvale:" >&2
        cat "$tmp/stderr" >&2
    fi
    exit 1
fi
exit 0
