#pragma once

#include <string>

// A league file as the File commands name it: the base name (the title view shows it, Save writes
// base name + extension) and the extension.
struct LeagueFileName {
  std::string baseName;
  std::string extension;
};

// What findLeagueFile found.
enum class LeagueLookup {
  exact,      // something of exactly that name exists (it may still not be readable)
  otherCase,  // no such name, but exactly one entry of the folder matches but for the case
  none,       // nothing of that name in any case
  several,    // no such name, and more than one entry matches but for the case
};

struct LeagueLookupResult {
  LeagueLookup found = LeagueLookup::none;
  // The file to read and save: the name given, or for otherCase the entry's own spelling
  // (spring24 + ".LGE" gives SPRING24 + ".LGE"; a folder part of the name is kept as given).
  LeagueFileName name;
};

// Looks the league file up for Open and the command line. The case of ASCII letters of the last
// part of the path (base name and extension) is ignored only when no entry has exactly that name;
// other bytes must match as they are.
LeagueLookupResult findLeagueFile(const LeagueFileName& wanted);
