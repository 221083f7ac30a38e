#pragma once

#include <string>

#include "platform/graphics/IColor.h"

namespace iplug {

enum class EAlign { Near, Center, Far };
enum class EVAlign { Top, Middle, Bottom };

// How a text is drawn. The size is the font's height from descender to
// ascender, in points.
struct IText
{
  float mSize = 14.0f;
  IColor mFGColor = COLOR_BLACK;
  std::string mFont = "Roboto-Regular";
  EAlign mAlign = EAlign::Center;
  EVAlign mVAlign = EVAlign::Middle;
};

inline const IText DEFAULT_TEXT{};

} // namespace iplug
