/*
 * Supplies the program's whole help text as one constant string, from the keys and menu commands
 * to the files and the command line. Nothing is computed or filled in: key names, limits such as
 * team numbers 1 to 60 or the 64 MB of Undo, and defaults such as 10 free slots are typed into the
 * prose. A change to any of them elsewhere does not show here until the text is edited too. The
 * text says of itself that the manual page holds the same help, so an edit here belongs there as
 * well.
 */
#include "app/helptext.h"

// The view points at a string literal, which lives as long as the program, so callers may keep it
// without a copy. In a raw literal each line break and blank counts: the text starts right after
// the opening parenthesis, without an empty first line, and ends with a line feed. Lines are
// broken and columns lined up by hand with blanks, so a longer entry must be wrapped by hand too.
// Quotes and backslashes need no escape, but a closing parenthesis directly followed by a double
// quote would end the literal early.
std::string_view programHelpText() {
  return R"(Tabulon keeps the records of one sports league: its divisions, teams, games
and scores. From the played games it keeps every team's won, lost and tied
games and its points, and it makes seven reports of them, on the screen, on
the printer or in a text file. F3 closes this window; the arrow keys, PgUp and
PgDn scroll it.

KEYS
  F10            the menu bar; arrows move, Enter chooses, Esc closes it
  Alt-F, Alt-L, Alt-T, Alt-G, Alt-D, Alt-W
                 open the File, League, Team, Game, Display, Windows menu
  F1             this help
  F2             save the league                 (File > Save)
  F3             close the active window         (Windows > Close)
  F4             a command shell; type exit to come back (File > DOS Shell)
  F5             zoom the active window          (Windows > Zoom)
  F6             the next window                 (Windows > Next)
  Alt-X          quit                            (File > Quit)
  Alt-Backspace  undo the last change            (League > Undo)
  Ctrl-Y         redo the change last undone     (League > Redo)
  Tab, Shift-Tab the next or the previous field of a dialog
  Enter          presses the dialog's default button; Esc cancels it
  Space          ticks or unticks a box, picks one of a group of buttons
  Arrows, PgUp, PgDn, Home, End, Ctrl-PgUp, Ctrl-PgDn
                 scroll a report window
  Ctrl-L         draw the screen again
  Ctrl-Z         stop Tabulon for the shell; fg brings it back
  Esc 1 ... Esc 0
                 F1 ... F10, where the terminal keeps those keys for itself
  The mouse chooses menus, buttons and fields; it moves a window by its title,
  sizes it by its lower right corner and closes it by the box at its left.

MENU COMMANDS
  File > New                   close the league, start a new one under a name
  File > Open                  close the league, read a league file
  File > Save                  write the league to its file
  File > Save As               write the league to a file of another name
  File > DOS Shell             run a command shell until you type exit
  File > Quit                  end Tabulon
  League > Name                the league's name, the title of its reports
  League > Rules...            the Table's ranking: percentage or points for
                               a win, a tie and a loss, the tie-breakers in
                               order; one game per team per week
  League > Add Division        add divisions: conference, name and teams
  League > Delete Division     remove a division (its teams stay)
  League > Modify Division     change a division's names and teams
  League > Undo                take back the last change; the item names it
  League > Redo                make the change last undone again
  Team > Add Team              add teams: number (1-60), name, coach, phone
  Team > Delete Team           remove a team that has no played game
  Team > Modify Team           change a team's name, coach, phone, comment
  Team > Availability...       the dates a team cannot play, such as 5/16/26,
                               between commas or blanks
  Game > Add Game              add games: date, time, home and visiting team
  Game > Delete Game           remove a game (a played one after a question)
  Game > Modify Game           change a game's date, time, location, comment
  Game > Set Score             enter the scores of games not yet played
  Game > Remove Score          make a played game unplayed again
  Game > Change Score          correct the scores of a played game
  Game > Generate Schedule...  a season at once: round robins of all teams,
                               of each division or of one, on the first date,
                               days, start times and locations chosen;
                               Preview shows the games before Yes adds them
  Game > Reschedule Game...    move an unplayed game to a free slot (nearest
                               first), or to any date in the Game dialog
  Game > Postpone Date...      move every unplayed game of a date (or of one
                               location) to free slots, after the list
  Game > Delete Games...       delete the games of a span of dates, of one
                               division, or the unplayed ones only
  Display > Screen > Standings     each division's teams, best first, with
                                   won, lost, tied, points for and against
  Display > Screen > Schedule      every game in date order
  Display > Screen > Game Results  every game with its scores once played
  Display > Screen > Date Scores   the played games of one date
  Display > Screen > Team List     each division's teams, coach and phone
  Display > Screen > Team Record   one team's games, results and opponents
  Display > Screen > Table         the standings ranked by the league's rules,
                                   with the reason for each tie below
  Display > Print > Standings      the Standings on the printer
  Display > Print > Schedule       the Schedule on the printer
  Display > Print > Game Results   the Game Results on the printer
  Display > Print > Date Scores    the Date Scores on the printer
  Display > Print > Team List      the Team List on the printer
  Display > Print > Team Record    the Team Record on the printer
  Display > Print > Table          the Table on the printer
  Display > Print > Line Feed      move the printer's paper one line
  Display > Print > Form Feed      move the printer's paper to the next page
  Display > File > Standings       the Standings in a text file
  Display > File > Schedule        the Schedule in a text file
  Display > File > Game Results    the Game Results in a text file
  Display > File > Date Scores     the Date Scores in a text file
  Display > File > Team List       the Team List in a text file
  Display > File > Team Record     the Team Record in a text file
  Display > File > Table           the Table in a text file
  Display > Version            the Version box
  Windows > Close              close the active window
  Windows > Zoom               the active window over the desktop, or back
  Windows > Next               bring the next window to the front
  Windows > Tile               the windows side by side
  Windows > Cascade            the windows one over the other
  The commands of a league are greyed while none is open. A report window
  follows the league: after every change it shows the report as it now is.
  Every change of the league (each League, Team, Game and Score command, a
  generated schedule) is one step of Undo, back to the league as it was
  opened or created: "Undo Set Score 4/11/26 Hawks v Lions". Undo back to
  the league as last saved leaves nothing to save. A change made after Undo
  drops the steps Redo would have made. Undo keeps the last 64 MB of
  changes and says so once when it drops older ones.

SETTING UP A SEASON
  1. File > New, and a name of up to 8 characters: CITY keeps the league in
     the file CITY.LGE.
  2. League > Name: the league's name, at the head of every report.
  3. Team > Add Team: each team with its number (1 to 60) and its name;
     Add keeps the dialog open for the next team, Done closes it.
  4. League > Add Division: each division with its conference and division
     name, and the numbers of its teams ticked. Standings and Team List show
     the teams of the divisions.
  5. Game > Add Game: each game with its date, time and the numbers of its
     home and visiting teams, and where it is played. A game on a field
     already taken at that time, or on a day one of its teams already plays,
     is stored only after Yes to the Warning that names the other game. Or
     Game > Generate Schedule... for the whole season: every pair of teams
     meets 1 to 4 times, each team's home and away games even, its start
     times and locations as even as they can be; no game goes where one
     already is, nor on a day one of its teams already plays.
  6. F2 saves the league. As the games are played, Game > Set Score enters
     their scores; the standings follow.
  7. Display: the seven reports on the screen, the printer or in a file.

FILES
  A league is kept in the file NAME.LGE in the current folder; File > New and
  File > Open ask for the NAME without ".LGE". Open finds the file also when
  the case of its name differs (spring24 opens SPRING24.LGE) if no file has
  the name as typed and exactly one name matches; Save writes back to that
  file. Nothing is written to disk but by Save and Save As, and Save replaces
  the file only once the new one is written whole. The file as it was before
  the save stays beside it as NAME.BAK.
  The league's rules (League > Rules..., the Table's ranking) are kept beside
  it in NAME.toml, a text file that may be edited by hand (man tabulon says
  its keys); a league without one is ranked as the Standings are.
  Display > File asks for a NAME and writes NAME.TXT in the current folder,
  each line ended by a carriage return and a line feed.
  The printer is the file or device named by TABULON_PRINTER, or the command
  after a "|" at its start, which reads the report on its standard input;
  without it the report goes to the print spooler (lp -o raw).

COMMAND LINE
  tabulon                      start with no league open
  tabulon NAME                 open the league NAME.LGE (found as File > Open
                               finds it); when there is no such file, start a
                               new, empty league of that name, which the
                               first Save writes
  tabulon --report R NAME      print report R of the league and exit; R is
                               standings, schedule, results, teamlist,
                               table, datescores M/D/Y or teamrecord NUMBER
  tabulon --check NAME         read the league file, say what it holds and
                               list every clash (two games on one field at
                               once, a team twice on one date) and every
                               game against the league's rules
  tabulon --report R --format csv NAME
                               the report as CSV (or json) for a spreadsheet
  tabulon --export json NAME   the whole league as JSON
  tabulon --export ics [--team N] NAME
                               the games (of team N) as a calendar for a
                               phone or a calendar program
  tabulon --publish DIR NAME   the league as a web site in the folder DIR;
                               --today M/D/Y builds it around that day,
                               --logo FILE shows a picture on its pages
  tabulon --import-teams FILE.csv NAME, --import-games FILE.csv NAME
                               add the teams or games of a spreadsheet; with
                               --dry-run only say what would be added; a
                               game that clashes with another is refused
                               unless --allow-clashes is given
  tabulon --generate ... NAME  generate a season into the league and write it
                               (the options in the manual page)
  tabulon --rules-set KEY=VALUE NAME
                               set one of the league's rules in NAME.toml
                               (standings.win=3, closed.North Fld=6/06/26)
  tabulon --free-slots H,V NAME
                               the free slots for a game of teams H and V
                               (numbers), nearest first; --after M/D/Y
                               (default today), --count N (default 10)
  tabulon --postpone M/D/Y NAME
                               move every unplayed game of the date to the
                               nearest free slot and write the league; all
                               or nothing; --location L for L's games only
  tabulon --delete-games NAME  delete the games --from M/D/Y --to M/D/Y,
                               of --division C/D, --unplayed ones only
  tabulon --help               a summary of the command line
  tabulon --version            the version
  The manual page, man tabulon, holds this help too.
)";
}
