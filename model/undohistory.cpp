/*
 * Keeps the steps in one deque split at done_: those before it are made, those from it on are
 * undone. record cuts the undone tail, appends, then trims the front, while undo and redo move
 * done_ by one and let the step's change alter the league. bytes_ follows each push and pop.
 */
#include "model/undohistory.h"

#include <utility>

namespace {

std::size_t stepBytes(const UndoStep& step) {
  return sizeof(UndoStep) + step.name.capacity() + step.change.bytes();
}

}  // namespace

void UndoHistory::record(UndoStep step) {
  // Places count from the last clear. With dropped_ 2 and done_ 3, a saved place of 6 lies among
  // the undone steps; left set, it would match the new step's place.
  if (saved_ && *saved_ > dropped_ + done_) saved_.reset();
  while (steps_.size() > done_) {
    bytes_ -= stepBytes(steps_.back());
    steps_.pop_back();
  }
  bytes_ += stepBytes(step);
  steps_.push_back(std::move(step));
  ++done_;
  while (bytes_ > bound_ && steps_.size() > 1) {
    bytes_ -= stepBytes(steps_.front());
    steps_.pop_front();
    --done_;
    ++dropped_;
  }
}

const std::string& UndoHistory::undoName() const {
  static const std::string kNone;
  return canUndo() ? steps_[done_ - 1].name : kNone;
}

const std::string& UndoHistory::redoName() const {
  static const std::string kNone;
  return canRedo() ? steps_[done_].name : kNone;
}

void UndoHistory::undo(League& league) {
  if (!canUndo()) return;
  --done_;
  steps_[done_].change.takeBack(league);
}

void UndoHistory::redo(League& league) {
  if (!canRedo()) return;
  steps_[done_].change.makeAgain(league);
  ++done_;
}

void UndoHistory::clear() {
  steps_.clear();
  done_ = 0;
  dropped_ = 0;
  saved_ = 0;
  bytes_ = 0;
  dropNoticed_ = false;
}

bool UndoHistory::noticeDrop() {
  if (dropped_ == 0 || dropNoticed_) return false;
  dropNoticed_ = true;
  return true;
}
