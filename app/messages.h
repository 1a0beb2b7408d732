#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "leaguefile/leaguefile.h"
#include "leaguefile/loadresult.h"

// The application's message texts. Every line is led by the centring mark (byte 0x03); NAME is
// the league file's name as typed, without extension.

inline constexpr std::string_view kNotImplementedText =
    "\x03"
    "Function Not Implemented ...";
inline constexpr std::string_view kVersionBoxText =
    "\x03"
    "T A B U L O N\n\x03\n\x03"
    "Version 1.0s";

// The desktop's hint while no league is open (lines centred over the desktop, no centring marks).
inline constexpr std::string_view kStartHint =
    "No league is open.\n"
    "\n"
    "File > New (Alt-F N) starts a new league.\n"
    "File > Open (Alt-F O) opens a league file.\n"
    "F1 shows the help.";
// Told once a league, when its oldest undo steps are first dropped to keep within the bound.
std::string undoDroppedMessage();

// The title of the help window.
inline constexpr std::string_view kHelpTitle = "Help";

// NAME is a file name as it is on disk (UTF-8); the boxes show it in the screen's code page.
// "'NAME' Has Been Modified ...", an empty line, "Save?".
std::string modifiedQuestion(std::string_view name);
// "'NAME' Already Exists ...", an empty line, "Overwrite?".
std::string overwriteQuestion(std::string_view name);
// "'NAME' Was Changed By Another Program ...", an empty line, "Overwrite?".
std::string changedOnDiskQuestion(std::string_view name);
// "'NAME' Is Damaged ...", an empty line, "Line N: " and what could not be read ("Line 25: the file
// ends before its end record").
std::string damagedMessage(std::string_view name, const LoadResult& result);
// "No Such File ...", an empty line, what is wrong with the file at `path` ("'X.LGE' is a folder").
std::string openErrorMessage(std::string_view path, int error);
// "Error Closing File ...", an empty line, then what the league file cannot keep ("Team 1: name
// longer than 254 characters") or what is wrong with the file at `path` ("'CITY.LGE': Permission
// denied"), and where the old file is kept when writing it in place failed part way.
std::string saveErrorMessage(std::string_view path, const SaveResult& result);
// "'NAME' Was Recovered ...", an empty line, "Open The Recovered Version?"; for a recovery older
// than the league file "'NAME' Was Recovered, The League File Is Newer ...".
std::string recoveredQuestion(std::string_view name, bool leagueFileNewer = false);
// The rules file beside a league was refused (`problem`: its file, line and reason); Yes opens the
// league without them.
std::string rulesRefusedQuestion(std::string_view baseName, std::string_view problem);
// "'NAME' Fields Cut To 254 Characters ...", an empty line, then the first kCutFieldsShown cut
// fields ("Line 7: team comment") and, when there are more, "And N More".
inline constexpr std::size_t kCutFieldsShown = 5;
std::string cutFieldsMessage(std::string_view name, const std::vector<CutField>& cuts);
// "'NAME' Texts With Control Characters ...", then the fields the same way.
std::string controlFieldsMessage(std::string_view name, const std::vector<CutField>& fields);
