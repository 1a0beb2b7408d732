#!/bin/sh
# The calendars of the real binary read back by Debian's python3-icalendar: --export ics of every
# test league (lines of at most 75 octets ended by CRLF, one event per dated game, unique UIDs,
# the texts as the league holds them, the rules' time zone, its VTIMEZONE against Python's
# zoneinfo, and game minutes), --team, the UIDs
# kept across a reschedule, the same bytes for the same SOURCE_DATE_EPOCH, and the calendars
# --publish writes beside the pages.
#   calendar_e2e.sh TABULON SOURCE_ROOT
tabulon=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "calendar_e2e: $*" >&2
  exit 1
}
cp "$root"/app/testdata/CITY.LGE "$root"/app/testdata/RIVER.LGE "$root"/app/testdata/WEEKS.LGE \
  "$root"/exchange/testdata/ESCAPE.LGE "$work"/ || fail "no test data"
cd "$work" || fail "no work folder"
SOURCE_DATE_EPOCH=1767268800
export SOURCE_DATE_EPOCH

# check.py FILE EVENTS [KEY=VALUE ...]: the calendar as RFC 5545 and icalendar read it, with
# EVENTS events; each KEY=VALUE a property every event has (SUMMARY~=TEXT: holds TEXT). Prints
# each event's UID and start, one a line.
cat >check.py <<'PY'
import datetime, sys
import icalendar
path, events, wanted = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
raw = open(path, "rb").read()
def fail(why):
    sys.exit("%s: %s" % (path, why))
if not raw.endswith(b"\r\n") or b"\n" in raw.replace(b"\r\n", b""):
    fail("a line is not ended by CRLF")
for line in raw.split(b"\r\n")[:-1]:
    if len(line) > 75:
        fail("a line of %d octets" % len(line))
    line.decode("utf-8")  # a fold inside a character would not decode
calendar = icalendar.Calendar.from_ical(raw.decode("utf-8"))
if calendar.get("VERSION") != "2.0" or not calendar.get("PRODID"):
    fail("no VERSION 2.0 or PRODID")
found = calendar.walk("VEVENT")
if len(found) != events:
    fail("%d events, not %d" % (len(found), events))
uids = [str(event["UID"]) for event in found]
if len(set(uids)) != len(uids):
    fail("a UID twice")
stamp = datetime.datetime(2026, 1, 1, 12, 0, tzinfo=datetime.timezone.utc)
for event in found:
    if event.decoded("DTSTAMP") != stamp:
        fail("DTSTAMP %s" % event.decoded("DTSTAMP"))
    if " v " not in str(event["SUMMARY"]):
        fail("SUMMARY %s" % event["SUMMARY"])
    for rule in wanted:
        key, value = rule.split("=", 1)
        if key == "TZID":
            if event["DTSTART"].params.get("TZID") != value:
                fail("DTSTART %s" % event["DTSTART"].to_ical())
        elif key == "DURATION":
            if event.decoded("DURATION") != datetime.timedelta(minutes=int(value)):
                fail("DURATION %s" % event.decoded("DURATION"))
        elif key.endswith("~"):
            if value not in str(event.get(key[:-1], "")):
                fail("%s %s" % (key[:-1], event.get(key[:-1])))
        elif str(event.get(key)) != value:
            fail("%s %s" % (key, event.get(key)))
    print(event["UID"], event["DTSTART"].to_ical().decode())
PY
check() { /usr/bin/python3 check.py "$@" || fail "$1 is not the calendar it should be"; }
# The games a league file holds ("G" records), and those team $1 plays.
games() { grep -c '^G' "$1.LGE"; }
teamGames() { awk -v t="$1" '$1 == "G" && ($5 == t || $6 == t)' "$2.LGE" | wc -l; }

for league in CITY RIVER ESCAPE; do
  "$tabulon" --export ics "$league" >"$league.ics" 2>err || fail "--export ics $league failed"
  [ -s err ] && fail "--export ics $league said: $(cat err)"
  check "$league.ics" "$(games "$league")" DURATION=90 >"$league.events"
done
/usr/bin/python3 - ESCAPE.ics <<'PY' || fail "ESCAPE.ics lost its texts"
import sys, icalendar
first = icalendar.Calendar.from_ical(open(sys.argv[1], encoding="utf-8").read()).walk("VEVENT")[0]
assert str(first["LOCATION"]) == "M\u00fcller Park", first["LOCATION"]
assert str(first["DESCRIPTION"]) == '<b>&"x"</b> 21, Lions 14\nit\'s', first["DESCRIPTION"]
PY

# A league of weeks has nothing a calendar can hold, and says so.
"$tabulon" --export ics WEEKS >WEEKS.ics 2>err || fail "--export ics WEEKS failed"
check WEEKS.ics 0 >/dev/null
grep -qx "tabulon: $(games WEEKS) games left out of the calendar: they have no real date (a week, say)" err ||
  fail "WEEKS said: $(cat err)"

# The same league and stamp give the same bytes.
"$tabulon" --export ics RIVER | cmp -s - RIVER.ics || fail "a second export differs"

# The rules' time zone and game minutes.
printf '[schedule]\ntimezone = "Europe/Berlin"\ngame-minutes = 75\n' >CITY.toml
"$tabulon" --export ics CITY >zoned.ics || fail "--export ics with rules failed"
check zoned.ics 2 TZID=Europe/Berlin DURATION=75 >/dev/null
grep -q '^X-WR-TIMEZONE:Europe/Berlin' zoned.ics || fail "no X-WR-TIMEZONE"
# The VTIMEZONE says what Python's own zoneinfo says: each change's offsets, and the offset of
# each game's start.
/usr/bin/python3 - zoned.ics <<'PY' || fail "the VTIMEZONE is not the zone's"
import datetime, sys, zoneinfo
import icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], encoding="utf-8").read())
(definition,) = calendar.walk("VTIMEZONE")
zone = zoneinfo.ZoneInfo(str(definition["TZID"]))
utc = datetime.timezone.utc
changes = []
for part in definition.subcomponents:
    local = part.decoded("DTSTART")
    before, after = part.decoded("TZOFFSETFROM"), part.decoded("TZOFFSETTO")
    at = (local - before).replace(tzinfo=utc)
    assert at.astimezone(zone).utcoffset() == after, (local, after)
    if before != after:
        second = datetime.timedelta(seconds=1)
        assert (at - second).astimezone(zone).utcoffset() == before, (local, before)
    assert bool(at.astimezone(zone).dst()) == (part.name == "DAYLIGHT"), part.name
    changes.append((at, after))
for event in calendar.walk("VEVENT"):
    start = event["DTSTART"]
    assert start.params["TZID"] == "Europe/Berlin"
    local = start.dt.replace(tzinfo=None)
    offset = local.replace(tzinfo=zone).utcoffset()
    in_force = [after for at, after in changes if at <= (local - offset).replace(tzinfo=utc)]
    assert in_force and in_force[-1] == offset, (local, offset)
PY
printf '[schedule]\ntimezone = "Mars/Olympus"\n' >CITY.toml
"$tabulon" --export ics CITY >floating.ics 2>err || fail "--export ics with an unknown zone failed"
[ "$(cat err)" = "tabulon: this system knows no time zone 'Mars/Olympus'; the calendar's times are local times of no zone" ] ||
  fail "an unknown zone said: $(cat err)"
grep -q TZID floating.ics && fail "an unknown zone is named in the calendar"
rm CITY.toml

# --team: that team's games, with the UIDs and starts the league's calendar gives them.
"$tabulon" --export ics --team 2 RIVER >team2.ics || fail "--export ics --team 2 failed"
check team2.ics "$(teamGames 2 RIVER)" SUMMARY~=Lions >team2.events
sort RIVER.events >sorted.events
sort team2.events | comm -23 - sorted.events | grep -q . &&
  fail "--team 2 has an event the league's calendar lacks"
"$tabulon" --export ics --team 99 CITY >/dev/null 2>err && fail "--team 99 did not fail"
[ "$(cat err)" = "tabulon: no team of 'CITY.LGE' has the number 99" ] || fail "--team 99 said: $(cat err)"

# A game moved to another date, time and field keeps its UID; only its start changes.
sed 's/^G N  3\/12\/92 10:00am 2 1 South Field/G N  3\/19\/92  6:30pm 2 1 East Field/' CITY.LGE \
  >MOVED.LGE
cmp -s CITY.LGE MOVED.LGE && fail "the game was not moved"
"$tabulon" --export ics MOVED >moved.ics || fail "--export ics MOVED failed"
check moved.ics 2 >moved.events
[ "$(cut -d' ' -f1 moved.events)" = "$(cut -d' ' -f1 CITY.events)" ] || fail "a moved game's UID changed"
grep -q ' 20920319T183000$' moved.events || fail "the moved game's start is not new"

# --publish writes the same calendars beside the pages, linked from them.
"$tabulon" --publish site RIVER || fail "--publish failed"
cmp -s site/league.ics RIVER.ics || fail "league.ics is not --export ics"
cmp -s site/team-2.ics team2.ics || fail "team-2.ics is not --export ics --team 2"
for number in $(awk '$1 == "T" { print $2 }' RIVER.LGE); do
  check "site/team-$number.ics" "$(teamGames "$number" RIVER)" >/dev/null
  grep -q "<a href=\"team-$number.ics\" type=\"text/calendar\">Add to your calendar</a>" \
    "site/team-$number.html" || fail "team-$number.html does not link its calendar"
done
exit 0
