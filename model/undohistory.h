#ifndef TABULON_MODEL_UNDOHISTORY_H
#define TABULON_MODEL_UNDOHISTORY_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "model/league.h"
#include "model/leaguechange.h"

// One change of the league as the user undoes it: what a command did, and its name as the menus
// show it after "Undo " and "Redo " ("Set Score 4/11/26 Hawks v Lions").
struct UndoStep {
  std::string name;
  LeagueChange change;
};

// The steps a league went through since it was opened or created, in order, with the place of the
// league among them: undo takes back the step before that place, redo makes the one after it
// again. The steps together hold at most `bound` bytes, the newest one aside: beyond it the oldest
// are dropped. The history knows which place is the league as its file holds it.
class UndoHistory {
 public:
  static constexpr std::size_t kBound = std::size_t{64} << 20;
  static constexpr std::size_t kBoundMegabytes = kBound >> 20;

  explicit UndoHistory(std::size_t bound = kBound) : bound_(bound) {}
  // Another bound, from the next step on (for a test that reaches it).
  void setBound(std::size_t bound) { bound_ = bound; }

  // Keeps a step just made as the newest: the steps undone before it are dropped (and with them a
  // saved place among them), then the oldest ones while the steps hold more than the bound.
  void record(UndoStep step);
  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }
  // The name of the step undo (redo) would take back (make again); empty when there is none.
  const std::string& undoName() const;
  const std::string& redoName() const;
  // Nothing happens when there is no such step.
  void undo(League& league);
  void redo(League& league);

  // Forgets every step: the league as it is now is where its history starts.
  void clear();
  // The league as it is now is the one its file holds (markSaved), or none of the places is
  // (forgetSaved); atSaved tells whether the league is at that place.
  void markSaved() { saved_ = dropped_ + done_; }
  void forgetSaved() { saved_.reset(); }
  bool atSaved() const { return saved_ == dropped_ + done_; }
  // True once, the first time it is asked after steps were dropped for the bound since clear.
  bool noticeDrop();
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return steps_.size(); }
  // How many steps were dropped for the bound since clear.
  std::uint64_t dropped() const { return dropped_; }

 private:
  std::size_t bound_;
  std::deque<UndoStep> steps_;
  // How many of the steps are made (the league's place), and how many were dropped at the front.
  std::size_t done_ = 0;
  std::uint64_t dropped_ = 0;
  std::optional<std::uint64_t> saved_ = 0;
  std::size_t bytes_ = 0;
  bool dropNoticed_ = false;
};

#endif  // TABULON_MODEL_UNDOHISTORY_H
