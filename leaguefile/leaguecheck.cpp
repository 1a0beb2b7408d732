/*
 * Runs one input through a chain of comparisons and returns the first failure as a sentence. The
 * bytes are read whole, in small chunks and by the reference reader; a league that loads is then
 * saved, loaded and saved again. Leagues are compared as describeLeague's texts, results with
 * their own ==.
 */
#include "leaguefile/leaguecheck.h"

#include "leaguefile/bytesource.h"
#include "leaguefile/leaguedescription.h"
#include "leaguefile/leaguereader.h"
#include "leaguefile/leaguewriter.h"
#include "leaguefile/referencereader.h"

namespace {

LoadResult load(std::string_view bytes, std::size_t chunk, League& league) {
  MemorySource source(bytes, chunk);
  return readLeague(source, league, chunk);
}

int save(const League& league, std::string& text) {
  return writeLeague(league, [&text](std::string_view piece) { text += piece; });
}

// Whether any text of the league holds a control byte (a record the reader dropped, such as a
// second team of a number, is named in reading but not kept).
bool holdsControlBytes(const League& league) {
  bool holds = holdsControlByte(league.leagueName);
  for (const Team& team : league.teams) {
    for (const std::string* text : {&team.name, &team.coach, &team.phone, &team.comment}) {
      holds = holds || holdsControlByte(*text);
    }
  }
  for (const Game& game : league.games) {
    holds = holds || holdsControlByte(game.location) || holdsControlByte(game.comment);
  }
  for (const Division& division : league.divisions) {
    holds = holds || holdsControlByte(division.conferenceName) ||
            holdsControlByte(division.divisionName);
  }
  return holds;
}

}  // namespace

std::string checkLeagueBytes(std::string_view bytes) {
  League whole;
  // One more than the length keeps the chunk size above zero for an empty input.
  const LoadResult result = load(bytes, bytes.size() + 1, whole);
  League cut;
  // The first byte picks a size from 1 to 7, so an input is cut the same way in each run: 'G' is
  // 71, 71 % 7 is 1, which gives chunks of 2. The cast keeps the remainder from being negative.
  const std::size_t chunk = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 7;
  if (!(load(bytes, chunk, cut) == result) || describeLeague(cut) != describeLeague(whole)) {
    return "reading in chunks of " + std::to_string(chunk) + " gives another league";
  }
  League reference;
  const LoadResult expected = referenceReadLeague(std::string(bytes), reference);
  if (!(expected == result) || describeLeague(reference) != describeLeague(whole)) {
    return "the plain stream reading gives another result or league";
  }
  // Bytes that do not load have nothing to save, but their result and league were compared above
  // all the same.
  if (result.status != kLoaded) return {};

  std::string saved;
  // A refusal passes only when the games would not read back in their order.
  if (save(whole, saved) != 0) {
    return !gameOrderReadsBack(whole.games) ? std::string()
                                            : "a loaded league is refused by the writer";
  }
  League again;
  // Texts with control bytes are kept, and named again; nothing else is told.
  LoadResult named;
  const LoadResult reloaded = load(saved, saved.size() + 1, again);
  named.controlFields = reloaded.controlFields;
  // The second half catches control fields that are named though none is held, or held though none
  // is named.
  if (!(reloaded == named) || reloaded.controlFields.empty() == holdsControlBytes(whole)) {
    return "the saved league does not load";
  }
  if (describeLeague(again) != describeLeague(whole)) return "the saved league loads differently";
  std::string savedAgain;
  if (save(again, savedAgain) != 0 || savedAgain != saved) {
    return "the saved league saves as other bytes";
  }
  return {};
}
