/*
 * A pixel position, converted implicitly to the platform point type and explicitly from it.
 */
#pragma once

#include "platform/geometry.h"

// A pixel position, y downwards.
struct OMPoint {
  int x = 0;
  int y = 0;

  constexpr OMPoint() = default;
  constexpr OMPoint(int px, int py) : x(px), y(py) {}
  constexpr explicit OMPoint(const plat::Point& p) : x(p.x), y(p.y) {}

  constexpr operator plat::Point() const { return plat::Point{x, y}; }
  bool operator==(const OMPoint&) const = default;
};
