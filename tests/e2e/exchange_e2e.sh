#!/bin/sh
# The exchange actions of the real binary: --export json validated against
# docs/league.schema.json (Debian's python3-jsonschema), the imports leaving the league file as
# it was on any bad row or --dry-run, a league carried through CSV into an empty league and back
# to the same bytes, the text report in the locale's encoding, and the report errors.
#   exchange_e2e.sh TABULON SOURCE_ROOT
tabulon=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "exchange_e2e: $*" >&2
  exit 1
}
cp "$root"/app/testdata/CITY.LGE "$root"/app/testdata/RIVER.LGE "$root"/app/testdata/WEEKS.LGE \
  "$root"/exchange/testdata/ESCAPE.LGE "$work"/ || fail "no test data"
cd "$work" || fail "no work folder"

validate() {
  /usr/bin/python3 - "$1" "$root/docs/league.schema.json" <<'PY'
import json, sys
import jsonschema
with open(sys.argv[1], encoding="utf-8") as instance, open(sys.argv[2]) as schema:
    document, rules = json.load(instance), json.load(schema)
jsonschema.Draft202012Validator.check_schema(rules)
errors = list(jsonschema.Draft202012Validator(rules).iter_errors(document))
for error in errors:
    print(error.message, file=sys.stderr)
sys.exit(1 if errors else 0)
PY
}

for league in CITY RIVER WEEKS ESCAPE; do
  "$tabulon" --export json "$league" >"$league.json" || fail "--export json $league failed"
  validate "$league.json" || fail "$league.json does not follow the schema"
done
# The schema refuses what it should: a game marked played without scores.
sed 's/"played":false/"played":true/' CITY.json >broken.json
validate broken.json 2>/dev/null && fail "the schema takes a played game without scores"

# A bad row: every problem named, status 1, the league file untouched.
cp CITY.LGE before.LGE
printf 'date,time,home,visitor\n3/19/92,7:30pm,1,2\n2/30/92,7:30pm,1,99\n' >games.csv
"$tabulon" --import-games games.csv CITY >out 2>err
[ $? -eq 1 ] || fail "a bad import did not fail"
printf '%s\n' "games.csv:3: date '2/30/92' is no real date (M/D/YY)" \
  "games.csv:3: visitor 99 is no team of the league" \
  "tabulon: nothing imported; 'CITY.LGE' is unchanged" | cmp -s - err ||
  fail "a bad import said: $(cat err)"
cmp -s CITY.LGE before.LGE || fail "a bad import changed the league file"

# A character the code page lacks is kept in its nearest form, each such text told, --dry-run too.
printf 'number,name,conference,division\n7,S\303\243o Paulo,East,North\n' >teams.csv
"$tabulon" --dry-run --import-teams teams.csv CITY >out 2>err || fail "an accented name was refused"
[ "$(cat err)" = "$(printf "teams.csv:2: 'S\303\243o Paulo' kept as 'Sao Paulo'")" ] ||
  fail "the nearest form was told as: $(cat err)"
cmp -s CITY.LGE before.LGE || fail "--dry-run changed the league file"

# --dry-run tells and changes nothing; the import itself saves.
printf 'date,time,home,visitor,home_score,visitor_score\n3/19/92,7:30pm,1,2,3,4\n' >games.csv
[ "$("$tabulon" --dry-run --import-games games.csv CITY)" = \
  "would add 1 game (1 played) to 'CITY.LGE'" ] || fail "--dry-run said something else"
cmp -s CITY.LGE before.LGE || fail "--dry-run changed the league file"
[ "$("$tabulon" --import-games games.csv CITY)" = "added 1 game (1 played) to 'CITY.LGE'" ] ||
  fail "the import said something else"
"$tabulon" --report standings --format csv CITY | grep -q '^East,North,2,Lions,1,1,0,18,24,0.5' ||
  fail "the imported game does not count"

# A league's locations longer than the Game dialog takes are exported whole and refused by the
# import, each named with its limit.
printf 'L x|\r\nE' >LONG.LGE
"$tabulon" --report teamlist --format csv RIVER >teams.csv &&
  "$tabulon" --report schedule --format csv RIVER >games.csv &&
  "$tabulon" --import-teams teams.csv LONG >/dev/null || fail "RIVER's teams were not imported"
"$tabulon" --import-games games.csv LONG 2>err
[ $? -eq 1 ] && head -n 1 err | grep -qx "games.csv:4: location 'North Field' is longer than 10 characters" ||
  fail "a long location: $(head -n 1 err)"

# Through CSV into a league that has only its name, and back to the same bytes (with the
# locations cut to what the dialog takes; RIVER's double-headers come back as clashes allowed).
for league in RIVER ESCAPE; do
  LC_ALL=C sed 's/ Field|/ Fld|/g; s/High School|/High Schl|/g; s/ Park|/ Pk|/g' "$league.LGE" \
    >"FIT$league.LGE"
  name=$(sed -n 's/^L \(.*\)|.*$/\1/p' "$league.LGE")
  printf 'L %s|\r\nE' "$name" >"NEW$league.LGE"
  "$tabulon" --report teamlist --format csv "FIT$league" >teams.csv &&
    "$tabulon" --report schedule --format csv "FIT$league" >games.csv &&
    "$tabulon" --import-teams teams.csv "NEW$league" >/dev/null &&
    "$tabulon" --import-games games.csv --allow-clashes "NEW$league" >/dev/null 2>warnings ||
    fail "$league: import failed"
  cmp -s "NEW$league.LGE" "FIT$league.LGE" || fail "$league: the round trip changed the bytes"
done

# The text report in the locale's encoding, or as chosen.
LC_ALL=C.UTF-8 "$tabulon" --report schedule ESCAPE | grep -q "$(printf 'M\303\274ller Park')" ||
  fail "no UTF-8 in a UTF-8 locale"
LC_ALL=C "$tabulon" --report schedule ESCAPE | grep -q "$(printf 'M\201ller Park')" ||
  fail "not the league's bytes in the C locale"
LC_ALL=C.UTF-8 "$tabulon" --encoding cp437 --report schedule ESCAPE |
  grep -q "$(printf 'M\201ller Park')" || fail "--encoding cp437 was not taken"

# A usage error: the one error and where to look, status 2.
"$tabulon" --report standings --frobnicate CITY >out 2>err
[ $? -eq 2 ] && [ ! -s out ] &&
  printf '%s\n' "tabulon: unknown option '--frobnicate'" "Try 'tabulon --help'." | cmp -s - err ||
  fail "a usage error said: $(cat err)"

# --generate --dry-run prints in the same encoding as --report.
printf 'T 1 M\201nchen||||\r\nT 2 Lions||||\r\nL Munich|\r\nE' >MUNICH.LGE
LC_ALL=C.UTF-8 "$tabulon" --generate --weeks --times 7pm --dry-run MUNICH |
  grep -q "$(printf '\303\274')" || fail "--generate --dry-run printed no UTF-8 in a UTF-8 locale"
LC_ALL=C.UTF-8 "$tabulon" --generate --weeks --times 7pm --dry-run --encoding cp437 MUNICH |
  grep -q "$(printf '\201')" || fail "--generate --dry-run --encoding cp437 was not taken"

# Command-line texts are read in the locale's encoding: a division and a location with accents
# are found and stored as the league's bytes in a UTF-8 locale and in the C locale alike.
printf 'T 1 A||||\r\nT 2 B||||\r\nL Accents|\r\nD S\201d|Nord| 1 2 0\r\nE' >ACCENTS.LGE
cp ACCENTS.LGE ACCENTS-C.LGE
LC_ALL=C.UTF-8 "$tabulon" --generate --division "$(printf 'S\303\274d/Nord')" --weeks --times 7pm \
  --locations "$(printf 'Z\303\274rich')" ACCENTS >/dev/null || fail "no division 'S\303\274d/Nord' in UTF-8"
grep -q "$(printf ' Z\201rich||')" ACCENTS.LGE || fail "the UTF-8 location was not stored as the league's bytes"
LC_ALL=C "$tabulon" --generate --division "$(printf 'S\201d/Nord')" --weeks --times 7pm \
  --locations "$(printf 'Z\201rich')" ACCENTS-C >/dev/null || fail "no division in the C locale"
cmp -s ACCENTS.LGE ACCENTS-C.LGE || fail "the two locales stored other bytes"

# The report errors: one line each, status 2 and 1.
"$tabulon" --report datescores 2/30/92 CITY >/dev/null 2>err
[ $? -eq 2 ] && head -n 1 err | grep -qx "tabulon: '2/30/92' is no real date" ||
  fail "an unreal date: $(cat err)"
"$tabulon" --report teamrecord 99 CITY >/dev/null 2>err
[ $? -eq 1 ] && [ "$(cat err)" = "tabulon: no team of 'CITY.LGE' has the number 99" ] ||
  fail "an unknown team: $(cat err)"

# A site from the binary, then refused over a folder of the user's.
"$tabulon" --publish site RIVER && [ -f site/index.html ] && [ -f site/team-16.html ] ||
  fail "--publish wrote no site"
mkdir mine && touch mine/notes.txt
"$tabulon" --publish mine RIVER 2>err
[ $? -eq 1 ] && [ -f mine/notes.txt ] || fail "--publish replaced a folder of the user's"

# Around a day of its own, with a logo; a logo that is no picture publishes nothing.
printf '\211PNG\r\n\032\nlogo' >club.png
"$tabulon" --publish site --today 9/30/2092 --logo club.png RIVER &&
  cmp -s club.png site/logo.png && grep -q '<h2>Next games: Fri 10/3/92</h2>' site/index.html &&
  grep -q '<p>Updated ' site/index.html || fail "--publish --today --logo: $(ls site)"
printf 'text' >notes.png
"$tabulon" --publish site --logo notes.png RIVER 2>err
[ $? -eq 1 ] && [ "$(cat err)" = "tabulon: the logo 'notes.png' is no PNG, JPEG, GIF or WebP picture" ] &&
  [ -f site/logo.png ] || fail "a logo that is no picture: $(cat err)"
exit 0
