#ifndef TABULON_LEAGUEFILE_LEAGUEFORMAT_H
#define TABULON_LEAGUEFILE_LEAGUEFORMAT_H

// The layout of a league file, shared by its reader and its writer.
//
// A league file is text of 8-bit characters, one record per line, each line
// led by its record letter and one blank. Lines end with a carriage return
// and a line feed; the reader takes a line feed alone as a line end too. A
// text field ends at the next bar, so a text that goes into the file holds
// no bar; line ends inside it are part of it. Numbers are decimal with an
// optional minus sign.
//
//   T number name|coach|phone|comment|
//   G state date time home visitor [homeScore visitorScore] location|comment|
//   L leagueName|
//   D conferenceName|divisionName| number number ... 0
//   E
//
// state is P (played: the two scores follow) or N. Dates and times take
// their fixed text forms (" 3/05/92" or "Week 03 ", " 7:30pm"). The list of
// a division's team numbers ends with the number 0. Nothing follows the end
// record, not even a line end; the reader ignores whatever does.
//
// A file holds all team records in team-list order, then all games in
// game-list order, the league name, the divisions in division order and the
// end record. The reader takes the records in any order and skips a
// character that is no record letter.
//
// Each record's fields are listed once, in the functions below, for a
// `Format` that either writes them or reads them:
//   recordLetter(c)  the record's letter and its blank (the reader has read
//                    them already, to choose the record)
//   number(n)        a decimal number; the reader skips white space first
//   space()          a blank that the reader's next step skips as white space
//   blank()          a blank that the reader skips as exactly one character
//   state(game)      P or N; the reader skips white space first
//   date(d), time(t) the fixed text forms
//   text(s)          a text and the bar that ends it
//   teamNumbers(d)   a blank and each team number of the division, then " 0"
//   lineEnd()        the line end; the reader skips the rest of the line,
//                    however long

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "model/division.h"
#include "model/game.h"
#include "model/team.h"
#include "model/text.h"

inline constexpr char kTeamRecord = 'T';
inline constexpr char kGameRecord = 'G';
inline constexpr char kLeagueNameRecord = 'L';
inline constexpr char kDivisionRecord = 'D';
inline constexpr char kEndRecord = 'E';

inline constexpr char kPlayedGame = 'P';
inline constexpr char kUnplayedGame = 'N';
inline constexpr char kFieldEnd = '|';
inline constexpr char kLineEnd[] = "\r\n";
inline constexpr std::int16_t kTeamNumbersEnd = 0;

// The longest text the file keeps as it is. The reader keeps the first
// kMaxTextLength characters of a longer field and skips the rest up to the
// field's bar, so every record keeps its fields; the writer refuses a longer
// text. It is one less than the plain readField takes, so a written text
// reads back the same either way.
inline constexpr std::size_t kMaxTextLength = kMaxFieldLength - 1;

// Appended to the league's base name to give the file's name.
inline constexpr char kLeagueFileExtension[] = ".LGE";

// Each record is read into an element (Format is the reader) or written from
// one (the writer, from a const element).
template <class Format, class Element>
requires std::same_as<std::remove_const_t<Element>, Team>
void teamRecord(Format& format, Element& team) {
  format.recordLetter(kTeamRecord);
  format.number(team.number);
  format.blank();
  format.text(team.name);
  format.text(team.coach);
  format.text(team.phone);
  format.text(team.comment);
  format.lineEnd();
}

template <class Format, class Element>
requires std::same_as<std::remove_const_t<Element>, Game>
void gameRecord(Format& format, Element& game) {
  format.recordLetter(kGameRecord);
  format.state(game);
  format.space();
  format.date(game.date);
  format.space();
  format.time(game.time);
  format.space();
  format.number(game.home);
  format.space();
  format.number(game.visitor);
  if (game.played == 1) {
    format.space();
    format.number(game.homeScore);
    format.space();
    format.number(game.visitorScore);
  }
  format.blank();
  format.text(game.location);
  format.text(game.comment);
  format.lineEnd();
}

template <class Format, class Element>
requires std::same_as<std::remove_const_t<Element>, std::string>
void leagueNameRecord(Format& format, Element& leagueName) {
  format.recordLetter(kLeagueNameRecord);
  format.text(leagueName);
  format.lineEnd();
}

template <class Format, class Element>
requires std::same_as<std::remove_const_t<Element>, Division>
void divisionRecord(Format& format, Element& division) {
  format.recordLetter(kDivisionRecord);
  format.text(division.conferenceName);
  format.text(division.divisionName);
  format.teamNumbers(division);
  format.lineEnd();
}

#endif
