// SPDX-License-Identifier: GPL-2.0-or-later
// Solid lines: Cohen-Sutherland clipping with integer boundary crossings, then a stepping
// whose decision threshold is a quarter pixel, always drawn from the left end.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/display.h"

namespace tileeng {
namespace {

constexpr int kLeftOf = 1, kRightOf = 2, kAbove = 4, kBelow = 8;
constexpr int64_t kMaxX = kScreenWidth - 1;
constexpr int64_t kMaxY = kScreenHeight - 1;

struct Point {
  int64_t x;
  int64_t y;
};

int OutCode(Point p) {
  int code = 0;
  if (p.x < 0) code |= kLeftOf;
  if (p.x > kMaxX) code |= kRightOf;
  if (p.y < 0) code |= kAbove;
  if (p.y > kMaxY) code |= kBelow;
  return code;
}

// Where the line from `from` to `to` meets the boundary `along` = `boundary`: returns the other
// coordinate. `along` and `across` name the coordinates of the two points on each axis.
int64_t Crossing(int64_t fromAlong, int64_t fromAcross, int64_t toAlong, int64_t toAcross, int64_t boundary) {
  const int64_t d = toAlong - fromAlong;  // never 0: the end points lie on opposite sides
  const int64_t n = toAcross - fromAcross;
  const int64_t t = boundary - fromAlong;
  const int64_t q = n / d;
  const int64_t r = n % d;
  const int64_t f = (2 * r * t) / d;
  const int64_t roundedHalf = f >= 0 ? (f + 1) / 2 : -((-f + 1) / 2);
  return fromAcross + q * t + roundedHalf;
}

// Moves p, whose out code is `code`, onto the first screen boundary the code names, along the
// line towards q.
void MoveOntoBoundary(Point& p, Point q, int code) {
  if (code & kLeftOf) {
    p = {0, Crossing(p.x, p.y, q.x, q.y, 0)};
  } else if (code & kRightOf) {
    p = {kMaxX, Crossing(p.x, p.y, q.x, q.y, kMaxX)};
  } else if (code & kAbove) {
    p = {Crossing(p.y, p.x, q.y, q.x, 0), 0};
  } else {
    p = {Crossing(p.y, p.x, q.y, q.x, kMaxY), kMaxY};
  }
}

// Cuts the segment to the screen; false when nothing of it is left. `p` is the end point that
// was moved last (the first end point when no cut was needed).
bool Clip(Point& p, Point& q) {
  for (;;) {
    int codeP = OutCode(p);
    int codeQ = OutCode(q);
    if ((codeP | codeQ) == 0) return true;
    if ((codeP & codeQ) != 0) return false;
    if (codeP == 0) {
      std::swap(p, q);
      std::swap(codeP, codeQ);
    }
    MoveOntoBoundary(p, q, codeP);
  }
}

// The nearest integer to x, halves to the even one, reduced to its low 16 bits. A float of
// 2^39 or more is a multiple of 65536, so everything from 2^62 on (and NaN, the infinities)
// gives 0 without leaving the range of llrint.
int16_t RoundToLow16(float x) {
  constexpr float kLowBitsAllZero = 0x1p62f;
  if (!(std::fabs(x) < kLowBitsAllZero)) return 0;
  // Halves to even in the default rounding mode, which the program keeps.
  const long long rounded = std::llrint(x);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long long>(rounded) & 0xFFFF));
}

// Cuts the far end of a segment whose start lies on the screen: the same boundary crossings,
// in the same order, as Clip, which with an end point on the screen only ever moves the other.
// Never leaves nothing: the start itself is on the screen.
void ClipFarEnd(Point start, Point& far) {
  for (int code = OutCode(far); code != 0; code = OutCode(far)) MoveOntoBoundary(far, start, code);
}

// Cuts the segment to the screen, only at the far end where the start lies on it; false when
// nothing of it is left.
bool ClipFromScreenPoint(Point& start, Point& far) {
  if (OutCode(start) != 0) return Clip(start, far);
  ClipFarEnd(start, far);
  return true;
}

// Plots the on-screen segment from p to q, drawn from the end with the smaller x (p when they
// are level); returns the pixels plotted.
int Step(uint8_t* screen, Point p, Point q, uint8_t value) {
  if (q.x < p.x) std::swap(p, q);
  const int dx = static_cast<int>(q.x - p.x);
  const int dy = static_cast<int>(q.y - p.y);
  const int a = dy < 0 ? -dy : dy;
  const std::ptrdiff_t row = dy < 0 ? -kScreenWidth : kScreenWidth;
  uint8_t* at = screen + p.y * kScreenWidth + p.x;
  if (dx == 0) {
    for (int j = 0; j <= a; ++j, at += row) *at = value;
    return a + 1;
  }
  if (a < dx) {
    int e = 4 * a - dx;
    for (int j = 0; j <= dx; ++j) {
      *at = value;
      if (e >= 0) {
        e += 4 * (a - dx);
        at += row;
      } else {
        e += 4 * a;
      }
      ++at;
    }
    return dx + 1;
  }
  int e = 4 * dx - a;
  for (int j = 0; j <= a; ++j) {
    *at = value;
    if (e >= 0) {
      e += 4 * (dx - a);
      ++at;
    } else {
      e += 4 * dx;
    }
    at += row;
  }
  return a + 1;
}

}  // namespace

void Display::DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
  Point p{x1, y1};
  Point q{x2, y2};
  if (!Clip(p, q)) return;
  hardware_.PictureChanged();
  const auto value = static_cast<uint8_t>(colour & 0xFF);
  if (p.y == q.y) {  // level (a panel's edge): the stepping's one run of the row
    std::memset(hardware_.screen.data() + p.y * kScreenWidth + std::min(p.x, q.x), value,
                static_cast<std::size_t>(std::abs(q.x - p.x)) + 1);
    return;
  }
  Step(hardware_.screen.data(), p, q, value);
}

void Display::DrawLine(int16_t x1, int16_t y1, float x2, float y2, int colour) {
  DrawLine(x1, y1, RoundToLow16(x2), RoundToLow16(y2), colour);
}

int LinePixelsFromScreenPoint(int16_t x1, int16_t y1, float x2, float y2) {
  Point start{x1, y1};
  Point far{RoundToLow16(x2), RoundToLow16(y2)};
  if (!ClipFromScreenPoint(start, far)) return 0;
  // One pixel a step along the longer axis, both ends included.
  return static_cast<int>(std::max(std::abs(far.x - start.x), std::abs(far.y - start.y))) + 1;
}

int Display::DrawLineFromScreenPoint(int16_t x1, int16_t y1, float x2, float y2, int colour) {
  Point start{x1, y1};
  Point far{RoundToLow16(x2), RoundToLow16(y2)};
  if (!ClipFromScreenPoint(start, far)) return 0;
  hardware_.PictureChanged();
  // Which end comes first matters only for a vertical line, whose run is the same either way.
  return Step(hardware_.screen.data(), start, far, static_cast<uint8_t>(colour & 0xFF));
}

}  // namespace tileeng
