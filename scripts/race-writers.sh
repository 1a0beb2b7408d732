#!/bin/sh
# race-writers.sh [SECONDS] [TABULON]: two imports and a generate started together on one league,
# round after round for SECONDS (default 600), to see that every command-line writer of a league
# is either applied whole or refused with exit 1, and that nothing is ever lost. Not part of the
# tests (it runs for minutes); prints the figures of the run, exits 1 at the first round that
# loses anything or leaves a temporary file.
seconds=${1:-600}
tabulon=$(realpath "${2:-build/tabulon}")
root=$(dirname "$(dirname "$(realpath "$0")")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'number,name\n11,Owls\n12,Bears\n13,Wolves\n14,Foxes\n15,Stags\n' >teams.csv
printf 'date,time,home,visitor\n5/4/91,7:30pm,1,2\n' >games.csv

fail() {
  echo "race-writers: round $rounds: $*" >&2
  for action in teams games generate; do
    echo "  $action: exit $(cat "$action.status"): $(cat "$action.out" "$action.err")" >&2
  done
  exit 1
}

# One writer: its exit status, stdout and stderr in NAME.status, NAME.out, NAME.err.
writer() {
  name=$1
  shift
  "$tabulon" "$@" >"$name.out" 2>"$name.err"
  echo $? >"$name.status"
}

# Whether a writer's outcome is one of the two allowed: 0 with its "added" line, or 1 refused.
outcome() {
  case $(cat "$1.status") in
    0) grep -q "^added " "$1.out" && echo applied ;;
    1) grep -q "was changed by another program while it was read; nothing written" "$1.err" &&
         echo refused ;;
  esac
}

rounds=0 applied=0 refused=0
end=$(($(date +%s) + seconds))
while [ "$(date +%s)" -lt "$end" ]; do
  rounds=$((rounds + 1))
  cp "$root/app/testdata/CITY.LGE" CITY.LGE
  writer teams --import-teams teams.csv CITY &
  writer games --import-games games.csv CITY &
  writer generate --generate --first 1/2/27 --days sat --times 6pm CITY &
  wait
  teams=2 games=2
  for action in teams games generate; do
    case $(outcome $action) in
      applied) applied=$((applied + 1)) ;;
      refused) refused=$((refused + 1)); continue ;;
      *) fail "$action neither applied nor refused" ;;
    esac
    case $action in
      teams) teams=$((teams + 5)) ;;
      games) games=$((games + 1)) ;;
      generate) games=$((games + $(sed -n 's/^added \([0-9]*\) games.*/\1/p' generate.out))) ;;
    esac
  done
  line=$("$tabulon" --check CITY 2>/dev/null | head -1)
  case $line in
    "CITY.LGE: $teams teams, $games games, "*) ;;
    *) fail "expected $teams teams and $games games, the file holds: $line" ;;
  esac
  [ -z "$(find . -name '*.tmp')" ] || fail "a temporary file is left"
done
echo "race-writers: $rounds rounds in $seconds s, $applied actions applied, $refused refused," \
  "none lost"
