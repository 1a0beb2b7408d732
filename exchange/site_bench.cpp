// --publish of a league of 60 teams and 1,000,000 games, the size at which the site once took
// 20 s and 700 MB: at most three times writing the league's Schedule text report to its .TXT
// file (through the safe file writer, as Display > File writes it), and at most twice the memory
// the program holds with the league read (the peak resident set while publishing against the
// resident set before).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "exchange/site.h"
#include "reports/benchleague.h"
#include "reports/gamereports.h"
#include "reports/reportfile.h"

namespace {

constexpr int kGames = 1000000;
constexpr double kTimeBound = 3.0;
constexpr double kMemoryBound = 2.0;
constexpr int kRounds = 3;

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM"); 0 when it cannot be read.
double statusBytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(name + ":")) return std::stod(line.substr(name.size() + 1)) * 1024.0;
  }
  return 0;
}

// Makes the peak resident set start again from the present one.
bool resetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

double milliseconds(const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main() {
  League bench;
  buildLeague(bench, kGames);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("site_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string site = (folder / "site").string();
  // Published on the day of the first game not played: the current week is four fifths in.
  SiteOptions options;
  options.today = dateOfGame(kGames / 5 * 4);
  const auto publish = [&] {
    if (publishSite(site, bench, options).status != 0) std::exit(1);
  };
  const auto schedule = [&] {
    std::ostringstream text;
    writeSchedule(text, bench);
    if (writeReportFile((folder / "SCHEDULE.TXT").string(), text.view()).status !=
        ReportFileStatus::done) {
      std::exit(1);
    }
  };

  const double league = statusBytes("VmRSS");
  const bool peakKnown = resetPeak();
  publish();
  const double peak = statusBytes("VmHWM");

  double publishTime = 1e300;
  double scheduleTime = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    scheduleTime = std::min(scheduleTime, milliseconds(schedule));
    publishTime = std::min(publishTime, milliseconds(publish));
  }
  double siteBytes = 0;
  for (const auto& page : std::filesystem::directory_iterator(site)) siteBytes += page.file_size();
  const double scheduleBytes = std::filesystem::file_size(folder / "SCHEDULE.TXT");
  std::filesystem::remove_all(folder);

  std::printf("site_bench: the site %.1f MB, the Schedule .TXT %.1f MB\n", siteBytes / 1e6,
              scheduleBytes / 1e6);
  const double timeRatio = publishTime / scheduleTime;
  std::printf(
      "site_bench: --publish of 60 teams, 1,000,000 games  %9.1f ms  Schedule .TXT %9.1f ms"
      "  ratio %.2f (bound %.1f) %s\n",
      publishTime, scheduleTime, timeRatio, kTimeBound, timeRatio <= kTimeBound ? "ok" : "OVER");
  if (!peakKnown) {
    std::printf("site_bench: the peak memory cannot be measured here (/proc/self/clear_refs)\n");
    return 0;
  }
  const double memoryRatio = peak / league;
  std::printf(
      "site_bench: peak memory publishing  %7.1f MB  with the league read %7.1f MB"
      "  ratio %.2f (bound %.1f) %s\n",
      peak / 1e6, league / 1e6, memoryRatio, kMemoryBound,
      memoryRatio <= kMemoryBound ? "ok" : "OVER");
  return 0;
}
