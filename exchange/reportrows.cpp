/*
 * Turns league data into rows of typed cells for a RowSink. Each report hands its column names to
 * begin(), fills one RowBuilder cell by cell in that same order, sends it once per line and closes
 * with end(), even when there were no rows. Cells only view their texts, so the team index, the
 * date and time texts and the local strings here exist to keep those bytes in place until send().
 */
#include "exchange/reportrows.h"

#include <array>
#include <unordered_map>
#include <vector>

#include "exchange/cellformats.h"
#include "reports/standings.h"
#include "reports/table.h"
#include "reports/teamlookup.h"
#include "reports/teamrecord.h"

namespace {

// Names and cells are matched by position alone, so a column added or moved here needs the same
// change in writeStandingsRows.
constexpr std::array<std::string_view, 10> kStandingsColumns = {
    "conference", "division", "number",     "name",           "won",
    "lost",       "tied",     "points_for", "points_against", "percentage"};

// Here tied comes before lost, the reverse of the standings columns; writeTableRows fills its
// cells in this order.
constexpr std::array<std::string_view, 15> kTableColumns = {
    "conference",     "division",   "position", "number",     "name",
    "played",         "won",        "tied",     "lost",       "points_for",
    "points_against", "difference", "points",   "percentage", "decision"};

constexpr std::array<std::string_view, 12> kTeamRecordColumns = {
    "date",     "time",          "side",         "result",        "own_score",     "opponent_score",
    "opponent", "opponent_name", "opponent_won", "opponent_lost", "opponent_tied", "location"};

// One row's cells, reused from row to row. A text cell views the caller's bytes, which must stay
// until send().
class RowBuilder {
 public:
  explicit RowBuilder(RowSink& sink) : sink_(sink) {}
  // Each cell method returns the builder, so a row is written as a chain whose call order decides
  // the column.
  RowBuilder& text(std::string_view value) {
    next(Cell::Kind::text).text = value;
    return *this;
  }
  RowBuilder& integer(std::int64_t value) {
    next(Cell::Kind::integer).integer = value;
    return *this;
  }
  RowBuilder& decimal(float value) {
    next(Cell::Kind::decimal).decimal = value;
    return *this;
  }
  // Holds the place of a column without a value; leaving the call out would shift the later cells
  // one column to the left.
  RowBuilder& empty() {
    next(Cell::Kind::empty);
    return *this;
  }
  // Resetting the count but not the vector keeps the cells allocated for the next row.
  void send() {
    sink_.row(std::span<const Cell>(cells_.data(), used_));
    used_ = 0;
  }

 private:
  // The reference holds only until the next call, which may grow the vector and move the cells, so
  // the callers set their one field at once.
  Cell& next(Cell::Kind kind) {
    if (used_ == cells_.size()) cells_.emplace_back();
    // A reused cell starts blank, so that no view of an earlier row's text outlives it.
    Cell& cell = cells_[used_++];
    cell = Cell{};
    cell.kind = kind;
    return cell;
  }
  RowSink& sink_;
  std::vector<Cell> cells_;
  std::size_t used_ = 0;
};

// The texts of a game's date and time for its row, kept from row to row so that their storage
// is reused; each stays until the next call for the same part.
class DateTimeTexts {
 public:
  std::string_view date(const Date& date) {
    date_.clear();
    appendDateCell(date_, date);
    return date_;
  }
  std::string_view time(const Time& time) {
    time_.clear();
    appendTimeCell(time_, time);
    return time_;
  }

 private:
  std::string date_;
  std::string time_;
};

// The teams by number, looked up once each: the game reports look up two teams a game.
class TeamIndex {
 public:
  explicit TeamIndex(const OrderedList<Team>& teams) : teams_(teams) {}
  // A number is looked up on first use and its team kept in the map, whatever the lookup gave.
  // References into an unordered_map survive later insertions, so the home team's name can still
  // be viewed while the visitor is being added.
  const Team& operator[](std::int16_t number) {
    auto found = known_.find(number);
    if (found == known_.end()) found = known_.emplace(number, lookUpTeam(teams_, number)).first;
    return found->second;
  }

 private:
  const OrderedList<Team>& teams_;
  std::unordered_map<std::int16_t, Team> known_;
};

void writeStandingsRows(RowSink& sink, const League& league) {
  sink.begin(kStandingsColumns);
  RowBuilder row(sink);
  OrderedList<Team> standings;
  for (const Division& division : league.divisions) {
    // The one list is filled anew for each division. The name cells view its teams, so every row
    // must be sent before the next division is ranked.
    divisionStandings(division, league.teams, standings);
    for (const Team& team : standings) {
      row.text(division.conferenceName).text(division.divisionName).integer(team.number);
      row.text(team.name).integer(team.won).integer(team.lost).integer(team.tied);
      row.integer(team.pointsFor).integer(team.pointsAgainst).decimal(team.percentage).send();
    }
  }
  sink.end();
}

void writeTableRows(RowSink& sink, const League& league) {
  sink.begin(kTableColumns);
  RowBuilder row(sink);
  const std::vector<RankedTable> tables = divisionTables(league);
  // The tables are walked in step with the divisions, which relies on divisionTables giving one
  // table per division in the same order.
  auto next = tables.begin();
  for (const Division& division : league.divisions) {
    const RankedTable& table = *next++;
    // One pass suffices as long as the decisions are ordered by `upper`, with at most one for each
    // row: with decisions at 0 and 2, the first and third rows get a text and the second an empty
    // cell.
    auto decision = table.decisions.begin();
    for (std::size_t at = 0; at < table.rows.size(); ++at) {
      const TableRow& team = table.rows[at];
      row.text(division.conferenceName).text(division.divisionName);
      // Positions count from 1 and start again in each division: the row at index 0 is position 1.
      row.integer(static_cast<std::int64_t>(at + 1)).integer(team.team).text(team.name);
      row.integer(team.played()).integer(team.won).integer(team.tied).integer(team.lost);
      row.integer(team.pointsFor).integer(team.pointsAgainst).integer(team.difference());
      row.integer(team.points).decimal(team.percentage);
      // Declared outside the branch because the cell views it until send(); a temporary passed to
      // text() would be gone by then.
      std::string decided;
      if (decision != table.decisions.end() && decision->upper == at) {
        decided = decisionText(table, *decision++);
        row.text(decided);
      } else {
        row.empty();
      }
      row.send();
    }
  }
  sink.end();
}

void writeTeamListRows(RowSink& sink, const League& league) {
  sink.begin(kTeamListColumns);
  RowBuilder row(sink);
  for (const Division& division : league.divisions) {
    // Rows follow the divisions' own number lists, so a team that is in no division does not
    // appear.
    for (const std::int16_t number : division.teamNumbers) {
      // A local team keeps the four texts viewed below alive until the row is sent.
      const Team team = lookUpTeam(league.teams, number);
      row.text(division.conferenceName).text(division.divisionName).integer(team.number);
      row.text(team.name).text(team.coach).text(team.phone).text(team.comment).send();
    }
  }
  sink.end();
}

void writeGameRow(RowBuilder& row, const Game& game, TeamIndex& teams, DateTimeTexts& texts) {
  row.text(texts.date(game.date)).text(texts.time(game.time));
  row.integer(game.home).text(teams[game.home].name);
  row.integer(game.visitor).text(teams[game.visitor].name);
  row.text(game.location).text(game.comment);
  // Scores are written only when `played` is exactly 1; otherwise two empty cells keep the row at
  // ten columns, so an unplayed game is not mistaken for 0-0.
  if (game.played == 1) {
    row.integer(game.homeScore).integer(game.visitorScore);
  } else {
    row.empty().empty();
  }
  row.send();
}

// The games that `match` the key (every game when there is no match), in game-list order.
void writeGameRows(RowSink& sink, const League& league, const Game* key,
                   OrderedList<Game>::Compare match) {
  sink.begin(kGameColumns);
  RowBuilder row(sink);
  TeamIndex index(league.teams);
  DateTimeTexts texts;
  for (const Game& game : league.games) {
    // The comparison gives 0 for a match. It is not called without a key, which is why the caller
    // may pass null for both.
    if (key == nullptr || match(*key, game) == 0) writeGameRow(row, game, index, texts);
  }
  sink.end();
}

void writeTeamRecordRow(RowBuilder& row, const Game& game, std::int16_t teamNumber,
                        TeamIndex& teams, DateTimeTexts& texts) {
  const TeamSide side = sideOf(game, teamNumber);
  // The opponent's won, lost and tied are its record in the team list, not its record on the day
  // of the game, so they repeat in each row against that opponent.
  const Team& opponent = teams[side.opponent];
  row.text(texts.date(game.date)).text(texts.time(game.time));
  row.text(side.home ? "home" : "visitor");
  if (game.played == 1) {
    row.text(resultWord(side)).integer(side.ownScore).integer(side.opponentScore);
  } else {
    // Stands for result, own_score and opponent_score.
    row.empty().empty().empty();
  }
  row.integer(side.opponent).text(opponent.name).integer(opponent.won).integer(opponent.lost);
  row.integer(opponent.tied).text(game.location).send();
}

void writeTeamRecordRows(RowSink& sink, const League& league, std::int16_t teamNumber) {
  sink.begin(kTeamRecordColumns);
  RowBuilder row(sink);
  TeamIndex index(league.teams);
  DateTimeTexts texts;
  // teamPlays compares two games, so the team number travels in the `home` field of an otherwise
  // default game.
  Game key;
  key.home = teamNumber;
  for (const Game& game : league.games) {
    if (teamPlays(key, game) == 0) writeTeamRecordRow(row, game, teamNumber, index, texts);
  }
  sink.end();
}

// `day` and `score` belong to the caller, so they outlive the row and their storage can be reused.
// An unplayed game sends a text cell with no characters here, not an empty cell as the other game
// rows do.
void writeDayGameRow(RowBuilder& row, const Game& game, TeamIndex& teams, std::string& day,
                     DateTimeTexts& texts, std::string& score) {
  day = dayText(game.date);
  score.clear();
  if (game.played == 1) {
    score.append(std::to_string(game.homeScore))
        .append(1, '-')
        .append(std::to_string(game.visitorScore));
  }
  row.text(day).text(texts.time(game.time));
  row.integer(game.home).text(teams[game.home].name);
  row.integer(game.visitor).text(teams[game.visitor].name);
  row.text(game.location).text(game.comment).text(score).send();
}

}  // namespace

void writeDayGameRows(RowSink& sink, std::span<const Game> games, const OrderedList<Team>& teams,
                      GameWalk walk, bool playedOnly) {
  sink.begin(kDayGameColumns);
  RowBuilder row(sink);
  TeamIndex index(teams);
  DateTimeTexts texts;
  std::string day;
  std::string score;
  const auto write = [&](const Game& game) {
    // A skipped game leaves no row at all, in either direction of the walk.
    if (!playedOnly || game.played == 1) writeDayGameRow(row, game, index, day, texts, score);
  };
  if (walk == GameWalk::oldestFirst) {
    for (const Game& game : games) write(game);
  } else {
    // The span is read backwards, not sorted again, so games of the same day come out in reverse
    // order too.
    for (auto game = games.rbegin(); game != games.rend(); ++game) write(*game);
  }
  sink.end();
}

void writeReportRows(RowSink& sink, Report report, const League& league,
                     const ReportChoice& choice) {
  switch (report) {
    case Report::standings:
      writeStandingsRows(sink, league);
      return;
    case Report::teamList:
      writeTeamListRows(sink, league);
      return;
    // Both reports give the same rows, played and unplayed games alike; only the score cells tell
    // them apart.
    case Report::schedule:
    case Report::results:
      writeGameRows(sink, league, nullptr, nullptr);
      return;
    case Report::dateScores: {
      // Only the date is set, the one field that matters to a comparison by date.
      Game key;
      key.date = choice.date;
      writeGameRows(sink, league, &key, sameDate);
      return;
    }
    case Report::teamRecord:
      writeTeamRecordRows(sink, league, choice.teamNumber);
      return;
    case Report::table:
      writeTableRows(sink, league);
      return;
  }
}

// Unlike the overload that takes a league, this one does not check that the team plays: `games`
// must hold only its games, and no null pointers, and the rows keep the order given.
void writeTeamRecordRows(RowSink& sink, std::span<const Game* const> games,
                         const OrderedList<Team>& teams, std::int16_t teamNumber) {
  sink.begin(kTeamRecordColumns);
  RowBuilder row(sink);
  TeamIndex index(teams);
  DateTimeTexts texts;
  for (const Game* game : games) writeTeamRecordRow(row, *game, teamNumber, index, texts);
  sink.end();
}
