#!/bin/sh
# Kills a process while it saves a form, at each system call of the save in turn, and checks that
# the form's name then holds the complete old form or the complete new one: never nothing and
# never a part. The calls are found in a trace of one uninterrupted save; strace then kills the
# process on entering the chosen call, before the call takes effect.
# Usage: save-interrupted.sh BRIMVALE_EXE FIXTURES_DIR
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 BRIMVALE_EXE FIXTURES_DIR" >&2
    exit 2
fi
case $1 in
/*) exe=$1 ;;
*) exe=$(pwd)/$1 ;;
esac
old=$(cd "$2" && pwd)/form-v1.zez
if ! command -v strace >/dev/null 2>&1; then
    echo "strace is missing; scripts/setup installs it" >&2
    exit 1
fi

tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 2

# A traced process cannot be checked for leaks (the leak check needs to trace it itself); the
# other tests check them.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

printf '%s\n' 'call DES_Load' 'call Open "form.zez"' 'call Save' >save.script

prepare() {
    rm -f form.zez form.tmp form.bak
    cp "$old" form.zez && printf 'older backup\r\n' >form.bak
}

fail() {
    echo "$*" >&2
    exit 1
}

# One save to its end: the new form, and the system calls it makes.
prepare
strace -o calls.txt "$exe" run save.script >run.out 2>&1 || {
    cat run.out >&2
    fail "the save under strace did not run to its end"
}
cp form.zez new.zez
cmp -s new.zez "$old" && fail "the save wrote the old form again: the test cannot tell them apart"
cmp -s form.bak "$old" || fail "after the save the backup is not the old form"
[ -e form.tmp ] && fail "after the save the temporary file is left"

# The calls from creating the temporary file to closing the folder after syncing it: the name,
# the how-manieth call of that name it is, and the call as strace printed it without its result.
awk '
    /^(\+\+\+|---)/ { next }
    { name = $0; sub(/\(.*/, "", name); count[name]++ }
    !started && /^openat\(/ && /"form\.tmp"/ { started = 1 }
    started {
        call = $0; sub(/ *= [^=]*$/, "", call)
        print name, count[name], call
    }
    started && /^rename\(/ { renamed = 1 }
    renamed && /^close\(/ { exit }
' calls.txt >steps.txt
[ "$(wc -l <steps.txt)" -ge 8 ] || fail "the trace of the save holds too few calls: $(cat steps.txt)"

kills=0
old_seen=0
new_seen=0
while read -r name number call; do
    prepare
    # strace ends itself with the signal that killed the process; its status says nothing here,
    # and the shell's word about it is not wanted.
    (
        strace -o killed.txt -e trace="$name" -e inject="$name:signal=KILL:when=$number" \
            "$exe" run save.script >/dev/null 2>&1
        true
    ) 2>/dev/null
    # The call as far as strace printed it before the process died: arguments that the call
    # would have filled are missing.
    killed=$(awk '/^\+\+\+ killed by SIGKILL/ { print last; exit } { last = $0 }' killed.txt |
        sed -e 's/ *= ?$//' -e 's/ *<unfinished \.\.\.>)$//')
    case $killed in
    "$name("*) ;;
    *) fail "meant to kill at $call, but killed at: ${killed:-nothing}" ;;
    esac
    case $call in
    "$killed"*) ;;
    *) fail "meant to kill at $call, but killed at: $killed" ;;
    esac
    kills=$((kills + 1))
    if cmp -s form.zez "$old"; then
        old_seen=$((old_seen + 1))
    elif cmp -s form.zez new.zez; then
        new_seen=$((new_seen + 1))
    elif [ -e form.zez ]; then
        fail "killed at $call: form.zez holds neither the old nor the new form"
    else
        fail "killed at $call: there is no form.zez"
    fi
done <steps.txt

[ "$old_seen" -gt 0 ] && [ "$new_seen" -gt 0 ] || fail "every kill left the same form: the save was not hit"
echo "killed the save at $kills calls: the old form $old_seen times, the new form $new_seen times"
