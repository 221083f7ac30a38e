#pragma once

namespace iplug {

// A colour with straight (not premultiplied) alpha, each channel 0..255.
struct IColor
{
  int A = 255;
  int R = 0;
  int G = 0;
  int B = 0;

  constexpr IColor() = default;
  constexpr IColor(int alpha, int red, int green, int blue) : A(alpha), R(red), G(green), B(blue) {}

  bool operator==(const IColor& other) const = default;
};

inline constexpr IColor COLOR_TRANSPARENT(0, 0, 0, 0);
inline constexpr IColor COLOR_BLACK(255, 0, 0, 0);
inline constexpr IColor COLOR_WHITE(255, 255, 255, 255);

} // namespace iplug
