#ifndef TABULON_LEAGUEFILE_LEAGUEREADER_H
#define TABULON_LEAGUEFILE_LEAGUEREADER_H

#include <cstddef>

#include "leaguefile/bytesource.h"
#include "leaguefile/leagueinput.h"
#include "leaguefile/loadresult.h"
#include "model/game.h"
#include "model/league.h"
#include "model/team.h"

// Empties the league and reads a league file into it from `source`, taking its bytes a chunk at a
// time.
//
// Records are read as a text stream reads them: the record letter after
// white space, exactly one character skipped after it, numbers after white
// space, texts up to the bar, the rest of each line skipped however long it
// is; a character that is no record letter is skipped; everything after the
// end record is ignored. A text longer than kMaxTextLength keeps its first
// kMaxTextLength characters, the rest up to its bar is skipped and the cut
// is listed in the result, so a long field never shifts the fields and
// records after it. The lists refuse what they hold already (the first team
// with a number wins, a repeated game or division is dropped, the last
// league name wins).
//
// After the whole file is read every team's record is rebuilt from all
// played games the game list took, wherever they stand in the file, exactly
// as adding each game's result in file order would build it: a game naming
// a number that has no team counts for nobody, and a game whose home and
// visitor are the same team gives that team the visiting side's result.
//
// Result: kLoaded with the cut fields in file order, or kDamaged with the
// kind of damage and the line where reading stopped (and no cut fields); a
// damaged file leaves the league empty.
LoadResult readLeague(ByteSource& source, League& league,
                      std::size_t chunkSize = LeagueInput::kChunkSize);

#endif
