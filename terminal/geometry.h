#pragma once

// Screen coordinates: x grows to the right, y downwards. A rectangle holds its top-left corner `a`
// and the corner just beyond its bottom-right cell `b`, so (0,0)-(80,25) is an 80x25 screen.
struct TPoint {
  int x = 0;
  int y = 0;

  TPoint& operator+=(const TPoint& p);
  TPoint& operator-=(const TPoint& p);
  friend TPoint operator+(TPoint l, const TPoint& r) { return l += r; }
  friend TPoint operator-(TPoint l, const TPoint& r) { return l -= r; }
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  TPoint a;
  TPoint b;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

  // Shifts the rectangle by (dx, dy).
  TRect& move(int dx, int dy);
  // Moves the left/right edges out by dx and the top/bottom edges out by dy (negative shrinks).
  TRect& grow(int dx, int dy);
  // Becomes the overlap with r; an empty rectangle when they do not overlap.
  TRect& intersect(const TRect& r);
  // Becomes the smallest rectangle holding both.
  TRect& Union(const TRect& r);
  // Whether the cell p lies inside.
  bool contains(const TPoint& p) const;
  // Whether the rectangle holds no cell.
  bool isEmpty() const;

  friend bool operator==(const TRect&, const TRect&) = default;
};
