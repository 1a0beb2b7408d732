#ifndef TABULON_LEAGUEFILE_LEAGUECHECK_H
#define TABULON_LEAGUEFILE_LEAGUECHECK_H

#include <string>
#include <string_view>

// What must hold for any bytes read as a league file, checked by the fuzzer
// and by the replay of its corpus: the fast reader, whole or cut into small
// chunks, gives the same result and league as the plain stream reading;
// when the bytes load, the league saves (unless it holds games the reader
// would put in another order: no text it reads is too long for the file) and
// the saved text loads as the same league, with no field cut (the texts with
// a control byte named again), and saves as the same bytes again. The empty
// text when all holds, otherwise what did not.
std::string checkLeagueBytes(std::string_view bytes);

#endif
