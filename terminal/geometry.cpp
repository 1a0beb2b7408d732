/*
 * Point and rectangle arithmetic done in place; each changing method returns its own object so
 * that calls can be chained.
 */
#include "terminal/geometry.h"

#include <algorithm>

TPoint& TPoint::operator+=(const TPoint& p) {
  x += p.x;
  y += p.y;
  return *this;
}

TPoint& TPoint::operator-=(const TPoint& p) {
  x -= p.x;
  y -= p.y;
  return *this;
}

TRect& TRect::move(int dx, int dy) {
  a.x += dx;
  a.y += dy;
  b.x += dx;
  b.y += dy;
  return *this;
}

TRect& TRect::grow(int dx, int dy) {
  a.x -= dx;
  a.y -= dy;
  b.x += dx;
  b.y += dy;
  return *this;
}

TRect& TRect::intersect(const TRect& r) {
  a.x = std::max(a.x, r.a.x);
  a.y = std::max(a.y, r.a.y);
  b.x = std::min(b.x, r.b.x);
  b.y = std::min(b.y, r.b.y);
  // Without an overlap the corners may have crossed, so every such result becomes (0,0)-(0,0).
  if (isEmpty()) *this = TRect();
  return *this;
}

TRect& TRect::Union(const TRect& r) {
  a.x = std::min(a.x, r.a.x);
  a.y = std::min(a.y, r.a.y);
  b.x = std::max(b.x, r.b.x);
  b.y = std::max(b.y, r.b.y);
  return *this;
}

bool TRect::contains(const TPoint& p) const {
  // The b edges are outside: (2,3)-(10,8) holds columns 2 to 9.
  return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
}

bool TRect::isEmpty() const { return a.x >= b.x || a.y >= b.y; }
