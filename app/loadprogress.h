#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "leaguefile/bytesource.h"

class TDialog;
class TStaticText;

// The box of a long load. Once a load has taken kShowAfter, a small box on the desktop shows a bar
// of the bytes read of the file's size; while it is shown, Esc stops the load (keys and clicks
// meanwhile are dropped). The box goes with the object. Needs the running program
// (TProgram::application) for as long as the object lives; `now` is the clock (a seam for tests).
class LoadProgressBox final : public LoadProgress {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kShowAfter{500};
  static constexpr int kBarWidth = 30;

  // NAME is the league's name as typed (UTF-8), shown in the box.
  explicit LoadProgressBox(std::string name, std::function<Clock::time_point()> now = Clock::now);
  ~LoadProgressBox() override;
  LoadProgressBox(const LoadProgressBox&) = delete;
  LoadProgressBox& operator=(const LoadProgressBox&) = delete;

  LoadStep advance(std::uint64_t done, std::uint64_t total) override;

  // The box's text for a load so far: "Reading 'NAME' ...", the bar with the percentage, and
  // "Esc Cancels", each line centred.
  static std::string boxText(const std::string& name, std::uint64_t done, std::uint64_t total);

 private:
  std::string name_;
  std::function<Clock::time_point()> now_;
  Clock::time_point start_;
  TDialog* box_ = nullptr;
  TStaticText* text_ = nullptr;
};
