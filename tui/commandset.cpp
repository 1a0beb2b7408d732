/*
 * Wraps a 256-bit bitset in which a command's number is its bit position. The operators hand over
 * to the named methods and return the set for chaining.
 */
#include "tui/commandset.h"

bool TCommandSet::has(ushort command) const { return command < bits_.size() && bits_[command]; }

void TCommandSet::enableCmd(ushort command) {
  // The check comes first because bitset::set throws for a position of 256 or more.
  if (command < bits_.size()) bits_.set(command);
}

void TCommandSet::disableCmd(ushort command) {
  if (command < bits_.size()) bits_.reset(command);
}

void TCommandSet::enableCmd(const TCommandSet& other) { bits_ |= other.bits_; }

void TCommandSet::disableCmd(const TCommandSet& other) { bits_ &= ~other.bits_; }

TCommandSet& TCommandSet::operator+=(ushort command) {
  enableCmd(command);
  return *this;
}

TCommandSet& TCommandSet::operator-=(ushort command) {
  disableCmd(command);
  return *this;
}

TCommandSet& TCommandSet::operator+=(const TCommandSet& other) {
  enableCmd(other);
  return *this;
}

TCommandSet& TCommandSet::operator-=(const TCommandSet& other) {
  disableCmd(other);
  return *this;
}
