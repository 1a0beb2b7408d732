// Speed of the league file: a generated league of 60 teams, 8 divisions and
// 100,000 played games, loaded and saved side by side with the plainest
// reading and writing of the same bytes; the load of 1,000,000 games against
// that of 100,000; and the peak memory of loading 1,000,000 games in a fresh
// process. One line per figure with its ratio and bound; the exit status is
// 1 when a figure is over its bound.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "leaguefile/leaguefile.h"
#include "leaguefile/leaguewriter.h"

namespace {

constexpr int kTeams = 60;
constexpr int kGamesPerSlot = 8;

// The text `save` writes for a league of kTeams teams in 8 divisions and
// `games` played games, kGamesPerSlot at each date and time, dates running
// through the years 00 to 99.
std::string generateLeague(int games) {
  std::mt19937 random(1992);
  std::string text;
  text.reserve(static_cast<std::size_t>(games) * 52 + 8192);
  for (int team = 1; team <= kTeams; ++team) {
    text += "T " + std::to_string(team) + " Team " + std::to_string(team) + "|Coach " +
            std::to_string(team) + "|555-" + std::to_string(1000 + team) + "|" +
            (team % 3 == 0 ? "sponsor: Ace" : "") + "|\r\n";
  }
  const char* times[] = {"10:00am", "12:00pm", " 1:30pm", " 7:00pm"};
  const char* locations[] = {"North Field", "South Field", "Park", "Gym", "Riverside", "Hall"};
  const char* comments[] = {"", "", "rain delay", "forfeit"};
  std::vector<int> order(kTeams);
  for (int i = 0; i < kTeams; ++i) order[static_cast<std::size_t>(i)] = i + 1;
  int written = 0;
  char date[16];
  for (int year = 0; written < games; ++year) {
    for (int month = 1; month <= 12 && written < games; ++month) {
      for (int day = 1; day <= 28 && written < games; ++day) {
        std::snprintf(date, sizeof date, "%2d/%02d/%02d", month, day, year % 100);
        for (const char* time : times) {
          std::shuffle(order.begin(), order.end(), random);
          for (int slot = 0; slot < kGamesPerSlot && written < games; ++slot, ++written) {
            text += std::string("G P ") + date + " " + time + " " +
                    std::to_string(order[static_cast<std::size_t>(2 * slot)]) + " " +
                    std::to_string(order[static_cast<std::size_t>(2 * slot + 1)]) + " " +
                    std::to_string(random() % 41) + " " + std::to_string(random() % 41) + " " +
                    locations[random() % 6] + "|" + comments[random() % 4] + "|\r\n";
          }
        }
      }
    }
  }
  text += "L Bench League|\r\n";
  for (int division = 0; division < 8; ++division) {
    text += std::string("D ") + (division < 4 ? "East" : "West") + "|Division " +
            std::to_string(division % 4 + 1) + "|";
    for (int team = division + 1; team <= kTeams; team += 8) text += " " + std::to_string(team);
    text += " 0\r\n";
  }
  return text + "E";
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The shortest of `runs` timings of `step`, in milliseconds.
double bestOf(int runs, const std::function<void()>& step) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

struct Parts {
  OrderedList<Team> teams;
  OrderedList<Game> games;
  League league;
};

// The shortest of `runs` loads; the league of each load is destroyed
// after its timing.
double timeLoad(const std::string& base, int runs) {
  double best = 1e300;
  for (int run = 0; run < runs; ++run) {
    Parts parts;
    LeagueFile file;
    file.setFileName(base);
    best = std::min(best, bestOf(1, [&] {
                      if (file.load(parts.teams, parts.games, parts.league).status != kLoaded)
                        std::abort();
                    }));
  }
  return best;
}

bool report(const char* what, double figure, const char* unit, const char* baseline, double against,
            double bound) {
  const double ratio = figure / against;
  const bool within = ratio <= bound;
  std::printf("%-40s %10.2f %s vs %-28s %10.2f %s  ratio %6.2f  (bound %4.1f)  %s\n", what, figure,
              unit, baseline, against, unit, ratio, bound, within ? "ok" : "OVER");
  return within;
}

long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// In the fresh process started for it: loads the league and prints the
// process's peak resident memory in kilobytes.
int printPeakOfLoad(const std::string& base) {
  Parts parts;
  LeagueFile file;
  file.setFileName(base);
  if (file.load(parts.teams, parts.games, parts.league).status != kLoaded) return 1;
  std::printf("%ld\n", peakKilobytes());
  return 0;
}

long peakOfLoadInFreshProcess(const std::string& base) {
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --peak " + base;
  FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return -1;
  long kilobytes = -1;
  if (std::fscanf(child, "%ld", &kilobytes) != 1) kilobytes = -1;
  pclose(child);
  return kilobytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) return printPeakOfLoad(argv[2]);

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tabulon-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string small = (folder / "SMALL").string();
  const std::string large = (folder / "LARGE").string();
  const std::string smallText = generateLeague(100000);
  const std::string largeText = generateLeague(1000000);
  writeFile(small + ".LGE", smallText);
  writeFile(large + ".LGE", largeText);
  std::printf("league file: %d teams, 8 divisions, 100000 played games, %zu bytes\n", kTeams,
              smallText.size());

  bool within = true;
  const double getlineLoop = bestOf(7, [&small] {
    std::ifstream in(small + ".LGE", std::ios::binary);
    std::string line;
    std::size_t characters = 0;
    while (std::getline(in, line)) characters += line.size();
    if (characters == 0) std::abort();
  });
  const double load = timeLoad(small, 7);
  within &= report("load 100000 games", load, "ms", "a getline loop", getlineLoop, 5.0);

  Parts parts;
  LeagueFile file;
  file.setFileName(small);
  file.load(parts.teams, parts.games, parts.league);
  std::string saved;
  writeLeague(parts.teams, parts.games, parts.league,
              [&saved](std::string_view piece) { saved += piece; });
  std::printf("the league writes back as the generated bytes: %s\n",
              saved == smallText ? "yes" : "NO");
  within &= saved == smallText;

  const double format = bestOf(7, [&parts] {
    std::string text;
    writeLeague(parts.teams, parts.games, parts.league,
                [&text](std::string_view piece) { text += piece; });
  });
  std::printf("format only %.2f ms\n", format);
  const std::string copy = (folder / "COPY").string();
  const double oneWrite = bestOf(7, [&copy, &saved] {
    const int fd = ::open((copy + ".ONE").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, saved.data(), saved.size()) != static_cast<ssize_t>(saved.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0) {
      std::abort();
    }
  });
  LeagueFile target;
  target.setFileName(copy);
  const double save = bestOf(7, [&] {
    if (target.save(parts.teams, parts.games, parts.league) != 0) std::abort();
  });
  within &= report("save 100000 games", save, "ms", "one write and fsync", oneWrite, 3.0);

  const double loadLarge = timeLoad(large, 3);
  within &= report("load 1000000 games", loadLarge, "ms", "load 100000 games", load, 12.0);

  const long peak = peakOfLoadInFreshProcess(large);
  const double fileMegabytes = static_cast<double>(largeText.size()) / (1024.0 * 1024.0);
  within &= report("peak memory loading 1000000 games", static_cast<double>(peak) / 1024.0, "MiB",
                   "the file's size", fileMegabytes, 3.0) &&
            peak > 0;

  std::filesystem::remove_all(folder);
  return within ? 0 : 1;
}
