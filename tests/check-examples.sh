#!/usr/bin/env bash
# The example forms stay as the library writes them and print what the demo promises: every
# certificate of the example class with its macro results, and the class overview.
# Usage: check-examples.sh BRIMVALE EXAMPLES_DIR SCHULE_SQLITE
set -euo pipefail
brimvale="$1"
examples="$2"
db="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "check-examples: $*" >&2
  status=1
}
expect_text() { # FILE TEXT [COUNT]
  local count
  count=$(grep -cF -- "$2" "$1" || true)
  if [ -n "${3:-}" ]; then
    [ "$count" -eq "$3" ] || fail "$(basename "$1"): \"$2\" found $count times, expected $3"
  else
    [ "$count" -gt 0 ] || fail "$(basename "$1"): \"$2\" missing"
  fi
}

for form in halbjahreszeugnis klassenuebersicht; do
  cat >"$work/resave.script" <<SCRIPT
host db "$db"
call DES_Load
call Open "$examples/$form.zez"
call SaveAs "$work/$form.zez"
SCRIPT
  "$brimvale" run "$work/resave.script" >"$work/resave.log"
  cmp -s "$examples/$form.zez" "$work/$form.zez" ||
    fail "$form.zez is not what the library writes when it loads and saves it"
done

cd "$examples"
"$brimvale" print halbjahreszeugnis.zez --db "$db" --quiet -o "$work/zeugnisse.pdf"
pdftotext -layout "$work/zeugnisse.pdf" "$work/zeugnisse.txt"
pages=$(pdfinfo "$work/zeugnisse.pdf" | awk '/^Pages:/ {print $2}')
[ "$pages" -eq 48 ] || fail "zeugnisse.pdf has $pages pages, expected 48 (24 pupils, two pages each)"
pdftotext -f 1 -l 1 -layout "$work/zeugnisse.pdf" "$work/elif.txt"
expect_text "$work/elif.txt" "Vor- und Zuname der Schülerin"
expect_text "$work/elif.txt" "Durchschnittsnote"
expect_text "$work/elif.txt" "1,3"
expect_text "$work/zeugnisse.txt" "Entwurf – es fehlen Noten in: Musik" 1
expect_text "$work/zeugnisse.txt" "Note fehlt" 1
expect_text "$work/zeugnisse.txt" "Die Versetzung ist gefährdet" 24
expect_text "$work/zeugnisse.txt" "Schüler-ID 24" 1

"$brimvale" print klassenuebersicht.zez --db "$db" --quiet -o "$work/uebersicht.pdf"
pdftotext -layout "$work/uebersicht.pdf" "$work/uebersicht.txt"
expect_text "$work/uebersicht.txt" "Notenspiegel der Klasse 7b"
expect_text "$work/uebersicht.txt" "Religionslehre"
expect_text "$work/uebersicht.txt" "311"
expect_text "$work/uebersicht.txt" "Ben Krüger (Musik)"
expect_text "$work/uebersicht.txt" "Mia Lange (Erdkunde: mangelhaft)"
expect_text "$work/uebersicht.txt" "2,25"
exit $status
