// Speed of the league file: a generated league of 60 teams, 8 divisions and
// 100,000 played games, loaded and saved side by side with the plainest
// reading and writing of the same bytes; the load of 1,000,000 games against
// that of 100,000; the same 1,000,000 games in a shuffled order against them
// in order; 100,000 games at one date and time against 100,000 spread out;
// and the peak memory of loading 1,000,000 games in a fresh process. One line per figure with its
// ratio, its bound and "ok" or "OVER"; the bench always ends with status 0 so that the benchmarks
// after it still run.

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
#include <utility>
#include <vector>

#include "leaguefile/leaguefile.h"
#include "leaguefile/leaguewriter.h"

namespace {

constexpr int kTeams = 60;
// Runs of each load figure; the best of them counts.
constexpr int kLoadRuns = 11;
// A day of the season: eight starting times with four games each, as the
// league files of real seasons spread their games over the day.
constexpr int kGamesPerSlot = 4;
const char* const kTimes[] = {"10:00am", "12:00pm", " 1:30pm", " 3:00pm",
                              " 4:30pm", " 6:00pm", " 7:00pm", " 8:30pm"};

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
        for (const char* time : kTimes) {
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

// The same league with its game records in a shuffled order, as another
// program may write them.
std::string shuffleGames(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    const std::size_t next = end == std::string::npos ? text.size() : end + 2;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  const auto firstGame = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line[0] == 'G'; });
  const auto afterGames =
      std::find_if(firstGame, lines.end(), [](const std::string& line) { return line[0] != 'G'; });
  std::shuffle(firstGame, afterGames, std::mt19937(2024));
  std::string shuffled;
  shuffled.reserve(text.size());
  for (const std::string& line : lines) shuffled += line;
  return shuffled;
}

// `games` played games all at one date and time, each between its own pair of team numbers.
std::string generateTiedLeague(int games) {
  std::string text;
  for (int team = 1; team <= kTeams; ++team) {
    text += "T " + std::to_string(team) + " Team " + std::to_string(team) + "||||\r\n";
  }
  for (int game = 0; game < games; ++game) {
    text += "G P  7/04/92  7:30pm " + std::to_string(1 + game / 300) + " " +
            std::to_string(1 + game % 300) + " 21 14 Park||\r\n";
  }
  return text + "L Bench League|\r\nE";
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// How long one run of `step` takes, in milliseconds.
double timeOnce(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

void load(const std::string& base, League& parts) {
  LeagueFile file;
  file.setFileName(base);
  if (file.load(parts).status != kLoaded) std::abort();
}

// How long a load into empty lists takes. The league is destroyed after
// the timing, leaving the heap as the application leaves it when it closes
// one league and opens the next.
double timeLoad(const std::string& base) {
  League parts;
  return timeOnce([&] { load(base, parts); });
}

// The same, with the first game read back: a list loaded out of order links
// its nodes on the first walk, which belongs to the cost of the load.
double timeLoadAndRead(const std::string& base) {
  League parts;
  return timeOnce([&] {
    load(base, parts);
    if (parts.games.empty()) std::abort();
  });
}

// The shortest times of `figure` and of `baseline` (each returning how long
// it took), run in turns so that both meet the machine in the same state.
std::pair<double, double> inTurns(int runs, const std::function<double()>& figure,
                                  const std::function<double()>& baseline) {
  std::pair<double, double> best{1e300, 1e300};
  for (int run = 0; run < runs; ++run) {
    best.second = std::min(best.second, baseline());
    best.first = std::min(best.first, figure());
  }
  return best;
}

void writeOnce(const std::string& path, const std::string& bytes, bool flush) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      (flush && ::fsync(fd) != 0) || ::close(fd) != 0) {
    std::abort();
  }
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
  League parts;
  LeagueFile file;
  file.setFileName(base);
  if (file.load(parts).status != kLoaded) return 1;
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
  const auto [loadSmall, getlineLoop] = inTurns(
      kLoadRuns, [&small] { return timeLoad(small); },
      [&small] {
        return timeOnce([&small] {
          std::ifstream in(small + ".LGE", std::ios::binary);
          std::string line;
          std::size_t characters = 0;
          while (std::getline(in, line)) characters += line.size();
          if (characters == 0) std::abort();
        });
      });
  within &= report("load 100000 games", loadSmall, "ms", "a getline loop", getlineLoop, 4.0);

  League parts;
  load(small, parts);
  std::string saved;
  writeLeague(parts, [&saved](std::string_view piece) { saved += piece; });
  std::printf("the league writes back as the generated bytes: %s\n",
              saved == smallText ? "yes" : "NO");
  within &= saved == smallText;

  // `save` flushes the file and its folder to disk, so the plain write it is
  // held against flushes the file too.
  const std::string copy = (folder / "COPY").string();
  LeagueFile target;
  target.setFileName(copy);
  const auto [save, oneWrite] = inTurns(
      9,
      [&] {
        return timeOnce([&] {
          if (target.save(parts).status != 0) std::abort();
        });
      },
      [&copy, &saved] { return timeOnce([&] { writeOnce(copy + ".ONE", saved, true); }); });
  within &= report("save 100000 games", save, "ms", "one write and fsync", oneWrite, 3.0);
  std::printf("(one write of the same bytes without fsync: %.2f ms)\n",
              timeOnce([&copy, &saved] { writeOnce(copy + ".ONE", saved, false); }));

  // As many runs as the figure it is held against, so that both sides of
  // the ratio are the best of the same number of tries.
  double loadLarge = 1e300;
  for (int run = 0; run < kLoadRuns; ++run) loadLarge = std::min(loadLarge, timeLoad(large));
  within &= report("load 1000000 games", loadLarge, "ms", "load 100000 games", loadSmall, 12.0);

  const std::string shuffled = (folder / "SHUFFLED").string();
  writeFile(shuffled + ".LGE", shuffleGames(largeText));
  const auto [loadShuffled, loadInOrder] = inTurns(
      3, [&shuffled] { return timeLoadAndRead(shuffled); },
      [&large] { return timeLoadAndRead(large); });
  within &= report("load and read 1000000 shuffled games", loadShuffled, "ms", "the same in order",
                   loadInOrder, 4.0);

  const std::string tied = (folder / "TIED").string();
  writeFile(tied + ".LGE", generateTiedLeague(100000));
  const auto [loadTied, loadSpread] = inTurns(
      kLoadRuns, [&tied] { return timeLoad(tied); }, [&small] { return timeLoad(small); });
  within &= report("load 100000 games at one date and time", loadTied, "ms", "load 100000 games",
                   loadSpread, 3.0);

  const long peak = peakOfLoadInFreshProcess(large);
  const double fileMegabytes = static_cast<double>(largeText.size()) / (1024.0 * 1024.0);
  within &= report("peak memory loading 1000000 games", static_cast<double>(peak) / 1024.0, "MiB",
                   "the file's size", fileMegabytes, 3.0) &&
            peak > 0;

  std::filesystem::remove_all(folder);
  std::printf("league file figures: %s\n", within ? "all within their bounds" : "OVER A BOUND");
  return 0;
}
