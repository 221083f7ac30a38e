/*
 * An axis-aligned rectangle value type with size, midpoint, hit-test and offset helpers. The
 * helpers return new rectangles and never change this one.
 */
#pragma once

#include <algorithm>

namespace iplug {

// A rectangle in editor points: left, top, right, bottom, y downwards.
struct IRECT
{
  float L = 0.0f;
  float T = 0.0f;
  float R = 0.0f;
  float B = 0.0f;

  IRECT() = default;
  IRECT(float left, float top, float right, float bottom) : L(left), T(top), R(right), B(bottom) {}

  // MakeXYWH(10, 20, 30, 40) gives L=10, T=20, R=40, B=60.
  static IRECT MakeXYWH(float x, float y, float width, float height) { return IRECT(x, y, x + width, y + height); }

  float W() const { return R - L; }
  float H() const { return B - T; }
  float MW() const { return 0.5f * (L + R); }
  float MH() const { return 0.5f * (T + B); }
  // A zero or inverted width or height counts as empty, and so does a NaN edge, because the
  // comparisons fail.
  bool Empty() const { return !(R > L && B > T); }
  // The test is half-open: a point on R or B is outside, so two rectangles that touch never both
  // contain it.
  bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }

  IRECT GetTranslated(float dx, float dy) const { return IRECT(L + dx, T + dy, R + dx, B + dy); }
  IRECT GetPadded(float padding) const { return IRECT(L - padding, T - padding, R + padding, B + padding); }
  IRECT GetHPadded(float padding) const { return IRECT(L - padding, T, R + padding, B); }

  // Compares all four edges for exact float equality.
  bool operator==(const IRECT& other) const = default;
};

} // namespace iplug
