/*
 * Reads the same bytes three ways, whole, in small chunks and with the reference reader, and
 * compares results and descriptions. Input that does not load is done once the readers agree on
 * that. A loaded league goes on to be saved, read back and saved again, and the first mismatch
 * ends the check with its message.
 */
#include "leaguefile/leaguecheck.h"

#include "leaguefile/bytesource.h"
#include "leaguefile/leaguedescription.h"
#include "leaguefile/leaguereader.h"
#include "leaguefile/leaguewriter.h"
#include "leaguefile/referencereader.h"

namespace {

struct Parts {
  OrderedList<Team> teams;
  OrderedList<Game> games;
  League league;

  std::string description() { return describeLeague(teams, games, league); }
};

LoadResult load(std::string_view bytes, std::size_t chunk, Parts& parts) {
  MemorySource source(bytes, chunk);
  return readLeague(source, parts.teams, parts.games, parts.league, chunk);
}

int save(Parts& parts, std::string& text) {
  return writeLeague(parts.teams, parts.games, parts.league,
                     [&text](std::string_view piece) { text += piece; });
}

}  // namespace

std::string checkLeagueBytes(std::string_view bytes) {
  Parts whole;
  // One more than the size puts no limit on the piece and stays above 0 for empty input.
  const LoadResult result = load(bytes, bytes.size() + 1, whole);
  Parts cut;
  // The first byte picks a chunk of 1 to 7: 'A' is 65, 65 % 7 is 2, so the chunk is 3. Where char
  // is signed, the cast keeps bytes from 0x80 up from giving a negative remainder.
  const std::size_t chunk = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 7;
  if (!(load(bytes, chunk, cut) == result) || cut.description() != whole.description()) {
    return "reading in chunks of " + std::to_string(chunk) + " gives another league";
  }
  Parts reference;
  const LoadResult expected =
      referenceReadLeague(std::string(bytes), reference.teams, reference.games, reference.league);
  if (!(expected == result) || reference.description() != whole.description()) {
    return "the plain stream reading gives another result or league";
  }
  if (result.status != kLoaded) return {};

  std::string saved;
  if (save(whole, saved) != 0) {
    return !gameOrderReadsBack(whole.games) ? std::string()
                                            : "a loaded league is refused by the writer";
  }
  Parts again;
  if (!(load(saved, saved.size() + 1, again) == LoadResult{})) {
    return "the saved league does not load";
  }
  if (again.description() != whole.description()) return "the saved league loads differently";
  std::string savedAgain;
  if (save(again, savedAgain) != 0 || savedAgain != saved) {
    return "the saved league saves as other bytes";
  }
  return {};
}
