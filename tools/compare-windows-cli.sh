#!/usr/bin/env bash
# The command-line tools of the Windows tree (under Wine) against the native ones: for every shared
# case file and sample input of the engines, the same exit code and the same bytes on both output
# streams; and the packer writes the same content store from a folder with Cyrillic names.
#   tools/compare-windows-cli.sh [build-dir] [windows-build-dir]
# Needs both trees built and Wine able to run them (tools/test-windows.sh runs this after its tests).
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}/engine
windows=${2:-build-windows}/engine
wine=/usr/lib/wine/wine64
export WINEPREFIX=${WINEPREFIX:-$(realpath "${2:-build-windows}")/wine-prefix} WINEDEBUG=-all

work=$(mktemp -d "${TMPDIR:-/tmp}/velort-cli-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
compared=0 differing=0

# compare <label> <tool path below engine/, without .exe> <input file> [arguments...]
compare() {
  local label=$1 tool=$2 input=$3
  shift 3
  local n=0 w=0
  "$native/$tool" "$@" <"$input" >"$work/n.out" 2>"$work/n.err" || n=$?
  "$wine" "$windows/$tool.exe" "$@" <"$input" >"$work/w.out" 2>"$work/w.err" || w=$?
  # The tools answer with 0 or 2 and always write something. Anything else with no output at all is Wine failing
  # to run the program (seen about once in ten runs on a busy machine), not the tool: run it once more.
  if [ "$w" != 0 ] && [ "$w" != 2 ] && [ ! -s "$work/w.out" ] && [ ! -s "$work/w.err" ]; then
    echo "note: $label: Wine ended the tool with exit code $w and no output; running it once more" >&2
    w=0
    "$wine" "$windows/$tool.exe" "$@" <"$input" >"$work/w.out" 2>"$work/w.err" || w=$?
  fi
  compared=$((compared + 1))
  if [ "$n" != "$w" ] || ! cmp -s "$work/n.out" "$work/w.out" || ! cmp -s "$work/n.err" "$work/w.err"; then
    differing=$((differing + 1))
    echo "differs: $label (exit codes $n / $w)" >&2
    diff <(head -c 2000 "$work/n.out"; head -c 2000 "$work/n.err") <(head -c 2000 "$work/w.out"; head -c 2000 "$work/w.err") >&2 || true
  fi
}

# The allowance engine's shared case files: {"rules", "today", "input", ...}.
for file in engine/allowance/cases/*.json; do
  read -r rules today < <(node -e 'const c = require(process.argv[1]); console.log(c.rules, c.today)' "$PWD/$file")
  node -e 'process.stdout.write(JSON.stringify(require(process.argv[1]).input))' "$PWD/$file" >"$work/input.json"
  compare "$(basename "$file")" allowance/velort-allowance "$work/input.json" --rules "$rules" --today "$today"
done
# A refusal: malformed input, exit code 2 and the message on standard error.
printf '{not json' >"$work/bad.json"
compare "malformed input" allowance/velort-allowance "$work/bad.json" --rules native --today 2024-01-01
# The roster engine's month of 200 people; the meal-plan engine's whole catalogue and an empty week.
compare "month_200.json" roster/velort-timesheet engine/roster/bench/month_200.json
: >"$work/empty"
compare "--catalogue" mealplan/velort-menu "$work/empty" --catalogue
printf '{"startDate":"2026-12-14","headcount":{"norm_205_1_ik":"5"},"products":[],"dishes":[]}' >"$work/week.json"
compare "an empty week" mealplan/velort-menu "$work/week.json"

# The packer, on a small exported site in a folder with a Cyrillic name.
site="$work/Выгрузка"
mkdir -p "$site/docs" "$site/raznoryadka"
printf '<!doctype html>landing' >"$site/index.html"
printf 'not found' >"$site/404.html"
printf 'not found' >"$site/_not-found.html"
printf 'PK\003\004 docx' >"$site/Рапорт_на_компенсацию.docx"
printf 'PK\003\004 sample' >"$site/raznoryadka/06-2026 .xlsx"
head -c 200000 engine/roster/bench/month_200.json >"$site/docs/large.json"
"${1:-build}/tools/velort-pack" "$site" "$work/native.store" --quality 5
"$wine" "${2:-build-windows}/tools/velort-pack.exe" "$site" "$work/windows.store" --quality 5
compared=$((compared + 1))
if ! cmp -s "$work/native.store" "$work/windows.store"; then
  differing=$((differing + 1))
  echo "differs: the content store packed from $site" >&2
fi

echo "Windows tools against the native ones: $compared inputs compared, $differing differ."
[ "$differing" -eq 0 ]
