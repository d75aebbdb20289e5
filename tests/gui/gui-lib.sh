# Shared by the GUI tests of the dialogs, which run through run-dialogs.sh: their arguments, a
# scratch folder, finding windows, typing into them, screenshots and their pixels. Sourced by a
# test with its arguments BRIMVALE_EXE PROBE SHOTS still in place.
set -u
exe=$1
probe=$2
SHOTS=$3
mkdir -p "$SHOTS" || exit 2
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The id of the visible window titled exactly $1, waiting up to 30 s for it.
wait_window() {
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] || fail "no window \"$1\" appeared"
    # Without a window manager nobody gives the new window the keyboard; the test does, and
    # types only once the window has it.
    for _ in $(seq 1 20); do
        xdotool windowfocus "$id" 2>/dev/null
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] && break
        sleep 0.25
    done
    sleep 1
    printf '%s\n' "$id"
}

# Waits until no visible window is titled $1 any more.
wait_gone() {
    for _ in $(seq 1 60); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.5
    done
    fail "window \"$1\" stayed open"
}

# A screenshot of the whole screen into $SHOTS/$1.png.
shot() {
    mkdir -p "$SHOTS"
    import -window root "$SHOTS/$1.png" || fail "no screenshot $1"
}

# How many pixels of screenshot $1 have exactly the colour $2 (#rrggbb).
count_colour() {
    convert "$SHOTS/$1.png" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}

# Fails unless screenshot $1 has at least $3 pixels of colour $2.
expect_colour() {
    n=$(count_colour "$1" "$2")
    [ "$n" -ge "$3" ] || fail "screenshot $1 has $n pixels of $2, expected at least $3"
}

# Waits for the background process $1 and fails when it did not end well.
wait_process() {
    for _ in $(seq 1 60); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.5
    done
    if kill -0 "$1" 2>/dev/null; then
        kill "$1"
        fail "process $1 did not end"
    fi
    wait "$1" || fail "process $1 ended with status $?"
}

# Fails unless file $1 holds the line $2 exactly.
expect_line() {
    grep -qxF -- "$2" "$1" || {
        cat "$1" >&2
        fail "no line '$2' in $1"
    }
}

# The font attribute $4 (family-name, weight, size, ...) that the accessibility tree reports for
# the first showing node of role $2 named $3 (any name when empty) of process $1.
text_attribute() {
    if [ -n "$3" ]; then
        /usr/bin/python3 "$(dirname "$0")/text-attributes.py" "$1" "$2" "$3"
    else
        /usr/bin/python3 "$(dirname "$0")/text-attributes.py" "$1" "$2"
    fi | sed -n "s/^$4=//p"
}
