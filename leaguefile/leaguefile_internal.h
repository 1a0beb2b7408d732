#ifndef TABULON_LEAGUEFILE_LEAGUEFILE_INTERNAL_H
#define TABULON_LEAGUEFILE_LEAGUEFILE_INTERNAL_H

#include "leaguefile/leaguefile.h"
#include "leaguefile/safefilewriter.h"

// saveLeagueFile through a writer the caller made and told what to refuse,
// not yet open.
SaveResult saveLeagueThrough(SafeFileWriter& writer, const League& league);

#endif
