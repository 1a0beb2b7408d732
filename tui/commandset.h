#pragma once

#include <bitset>

#include "terminal/types.h"

// A set of commands 0-255. Commands of 256 and above are never members and are always enabled
// (see TView::commandEnabled).
class TCommandSet {
 public:
  TCommandSet() = default;

  bool has(ushort command) const;
  void enableCmd(ushort command);
  void disableCmd(ushort command);
  void enableCmd(const TCommandSet& other);
  void disableCmd(const TCommandSet& other);
  bool isEmpty() const { return bits_.none(); }

  TCommandSet& operator+=(ushort command);
  TCommandSet& operator-=(ushort command);
  TCommandSet& operator+=(const TCommandSet& other);
  TCommandSet& operator-=(const TCommandSet& other);
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  std::bitset<256> bits_;
};
