/*
 * Turns the command line into one of three kinds of run: a text printed at once, a batch command
 * or the full-screen program. The first two leave through finishOutput(), whose result is the exit
 * status; only the last goes on past the switch, checks the terminal and starts the application.
 */
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch.h"
#include "app/checkedoutput.h"
#include "app/commandline.h"
#include "app/leagueapp.h"
#include "app/terminalcheck.h"

int main(int argc, char** argv) {
  guardStandardStreams();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  CommandLine commandLine =
      parseCommandLine(arguments, localeIsUtf8() ? TextEncoding::utf8 : TextEncoding::cp437);
  // Filled in before the switch, so that runBatch() gets a command line with its encoding set.
  if (!commandLine.encoding) commandLine.encoding = outputEncoding();
  switch (commandLine.action) {
    case CommandLine::Action::help:
      return finishOutput(0, helpText(), {});
    case CommandLine::Action::version:
      return finishOutput(0, std::string(kVersionText) + '\n', {});
    case CommandLine::Action::usageError:
      return finishOutput(2, {}, usageErrorText(commandLine.error));
    case CommandLine::Action::report:
    case CommandLine::Action::check:
    case CommandLine::Action::exportLeague:
    case CommandLine::Action::publish:
    case CommandLine::Action::importTeams:
    case CommandLine::Action::importGames:
    case CommandLine::Action::generate:
    case CommandLine::Action::setRule:
    case CommandLine::Action::freeSlots:
    case CommandLine::Action::postpone:
    case CommandLine::Action::deleteGames: {
      // Output and errors are gathered in memory and handed over together with the status; the
      // views stay valid because the streams live until finishOutput() has returned.
      std::ostringstream out;
      std::ostringstream err;
      const int status = runBatch(commandLine, out, err);
      return finishOutput(status, out.view(), err.view());
    }
    case CommandLine::Action::run:
      break;
  }
  if (const std::string problem = terminalProblem(); !problem.empty()) {
    return finishOutput(1, {}, problem + '\n');
  }
  auto application = std::make_unique<TLeagueApp>();
  if (!commandLine.league.empty()) application->openAtStart(commandLine.league);
  application->run();
  return 0;
}
