#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "app/batch.h"
#include "app/commandline.h"
#include "app/leagueapp.h"
#include "app/terminalcheck.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const CommandLine commandLine = parseCommandLine(arguments);
  switch (commandLine.action) {
    case CommandLine::Action::help:
      std::cout << helpText();
      return 0;
    case CommandLine::Action::version:
      std::cout << kVersionText << '\n';
      return 0;
    case CommandLine::Action::usageError:
      std::cerr << "tabulon: " << commandLine.error << '\n' << usageText();
      return 2;
    case CommandLine::Action::report:
    case CommandLine::Action::check:
      return runBatch(commandLine, std::cout, std::cerr);
    case CommandLine::Action::run:
      break;
  }
  if (const std::string problem = terminalProblem(); !problem.empty()) {
    std::cerr << problem << '\n';
    return 1;
  }
  auto application = std::make_unique<TLeagueApp>();
  if (!commandLine.league.empty()) application->openAtStart(commandLine.league);
  application->run();
  return 0;
}
