// Times every report writer on leagues of 10,000 and 100,000 games and prints the ratio of the two
// times: a writer that is linear in the number of games shows a ratio near 10 (the Standings and
// the Team List do not read the games and stay near 1).

#include <cstddef>
#include <cstdio>
#include <sstream>

#include "reports/benchleague.h"

namespace {

struct Measurement {
  double milliseconds;
  std::size_t bytes;
};

// The fastest of several runs, so that one slow run does not distort the ratio.
Measurement measure(const BenchWriter& write, const League& bench) {
  std::size_t bytes = 0;
  const double milliseconds = fastest([&] {
    std::ostringstream text;
    write(text, bench);
    bytes = static_cast<std::size_t>(text.tellp());
  });
  return {milliseconds, bytes};
}

}  // namespace

int main() {
  League small;
  League large;
  buildLeague(small, 10000);
  buildLeague(large, 100000);

  std::printf("%-14s %14s %14s %8s %14s\n", "report", "10,000 games", "100,000 games", "ratio",
              "bytes (100k)");
  for (const auto& [name, write] : benchWriters()) {
    const Measurement a = measure(write, small);
    const Measurement b = measure(write, large);
    std::printf("%-14s %11.3f ms %11.3f ms %8.2f %14zu\n", name, a.milliseconds, b.milliseconds,
                b.milliseconds / a.milliseconds, b.bytes);
  }
  return 0;
}
