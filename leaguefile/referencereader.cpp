/*
 * Reads a whole league file from memory into a League, record after record, each chosen by its
 * leading letter. The steps share one stream and check it through ok, which records the first
 * failure; from then on ok returns false and the readers back out. Results of played games are
 * held back until the end record is met, and damage before it leaves the league cleared.
 */
#include "leaguefile/referencereader.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <vector>

#include "leaguefile/leagueformat.h"
#include "model/datetime.h"
#include "model/division.h"
#include "model/text.h"

namespace {

class ReferenceReader {
 public:
  explicit ReferenceReader(const std::string& bytes) : bytes_(bytes), in_(bytes) {}

  // True while the stream is good; on its first failure notes the damage:
  // the end of the input when the stream met it, `damage` otherwise.
  bool ok(Damage damage) {
    if (in_ || result_.status == kDamaged) return result_.status != kDamaged;
    const bool ended = in_.eof();
    // tellg gives -1 on a failed stream, so the state is cleared first, after eof has been saved.
    in_.clear();
    const auto position = static_cast<std::ptrdiff_t>(in_.tellg());
    // The new result also drops the cut and control fields noted so far, which are reported for
    // loaded files only.
    result_ = {kDamaged, ended ? Damage::endMissing : damage, lineAt(position), {}};
    return false;
  }

  LoadResult read(League& league) {
    clearLeague(league);
    std::vector<Game> played;
    for (;;) {
      char letter = '\0';
      in_ >> letter;
      if (!ok(Damage::endMissing) || letter == 'E') break;
      in_.get();
      if (letter == 'T') {
        Team team;
        if (readTeam(team)) league.teams.insert(team, compareTeams);
      } else if (letter == 'G') {
        Game game;
        // Only a game for which insert returns 0 is noted, so one the list did not take cannot add
        // to the teams' records.
        if (readGame(game) && league.games.insert(game, compareGames) == 0 && game.played == 1) {
          played.push_back(game);
        }
      } else if (letter == 'L') {
        const std::string name = readText(TextField::leagueName);
        skipLine();
        if (ok(Damage::endMissing)) setLeagueName(league, name);
      } else if (letter == 'D') {
        Division division;
        if (readDivision(division)) addDivision(league, division);
      }
      if (result_.status == kDamaged) break;
    }
    if (result_.status == kDamaged) {
      clearLeague(league);
      return result_;
    }
    // Applied after the loop, so a game may stand before its teams in the file.
    for (const Game& game : played) {
      applyResult(league.teams, game.home, game.visitor, game.homeScore, game.visitorScore);
    }
    return result_;
  }

 private:
  bool readTeam(Team& team) {
    readNumber(in_, team.number);
    if (!ok(Damage::badNumber)) return false;
    in_.get();
    team.name = readText(TextField::teamName);
    team.coach = readText(TextField::teamCoach);
    team.phone = readText(TextField::teamPhone);
    team.comment = readText(TextField::teamComment);
    skipLine();
    return ok(Damage::endMissing);
  }

  bool readGame(Game& game) {
    char state = '\0';
    in_ >> state;
    if (!ok(Damage::endMissing)) return false;
    readDate(in_, game.date);
    if (!ok(Damage::badDate)) return false;
    readTime(in_, game.time);
    if (!ok(Damage::badTime)) return false;
    readNumber(in_, game.home);
    readNumber(in_, game.visitor);
    if (!ok(Damage::badNumber)) return false;
    // The two scores stand in the record only after state 'P'; for another state the location
    // follows the team numbers.
    if (state == 'P') {
      readNumber(in_, game.homeScore);
      readNumber(in_, game.visitorScore);
      if (!ok(Damage::badNumber)) return false;
      game.played = 1;
    }
    in_.get();
    game.location = readText(TextField::gameLocation);
    game.comment = readText(TextField::gameComment);
    skipLine();
    return ok(Damage::endMissing);
  }

  bool readDivision(Division& division) {
    division.conferenceName = readText(TextField::conferenceName);
    division.divisionName = readText(TextField::divisionName);
    for (;;) {
      std::int16_t number = 0;
      readNumber(in_, number);
      if (!ok(Damage::badNumber)) return false;
      // Zero ends the list: 3, 5, 0 adds teams 3 and 5.
      if (number == 0) break;
      addTeamNumber(division, number);
    }
    skipLine();
    return ok(Damage::endMissing);
  }

  LineNumber lineAt(std::ptrdiff_t position) const {
    return static_cast<LineNumber>(std::count(bytes_.begin(), bytes_.begin() + position, '\n')) + 1;
  }

  // The field as readField takes it; one that fills readField's limit
  // still has its bar in the stream, and is cut to the length the file
  // keeps with the rest skipped up to the bar.
  std::string readText(TextField field) {
    const auto start = static_cast<std::ptrdiff_t>(in_.tellg());
    std::string text = readField(in_, kFieldEnd);
    if (text.size() > kMaxTextLength) {
      in_.ignore(std::numeric_limits<std::streamsize>::max(), kFieldEnd);
      text.resize(kMaxTextLength);
      result_.cutFields.push_back({lineAt(start), field});
    }
    if (holdsControlByte(text)) result_.controlFields.push_back({lineAt(start), field});
    return text;
  }

  // Meeting the end here sets only eofbit, so ok still passes; the next read of a letter then
  // fails and reports endMissing.
  void skipLine() { in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n'); }

  // Held by reference, so the caller's string must outlive the reader; the stream parses its own
  // copy.
  const std::string& bytes_;
  std::istringstream in_;
  LoadResult result_;
};

}  // namespace

LoadResult referenceReadLeague(const std::string& bytes, League& league) {
  ReferenceReader reader(bytes);
  return reader.read(league);
}
