#pragma once

#include "platform/graphics/IBitmap.h"
#include "platform/graphics/IColor.h"
#include "platform/graphics/IRECT.h"

namespace iplug {

class Font;

// What the controls draw with. Everything is given in editor points; a
// renderer maps points to pixels by its draw scale.
class IRenderer
{
public:
  virtual ~IRenderer() = default;

  // One frame of the bitmap with its top left at (x, y), at its natural size:
  // its pixels divided by the scale it was stored at.
  virtual void DrawBitmap(const IBitmap& bitmap, int frame, float x, float y) = 0;
  virtual void FillRoundRect(const IColor& color, const IRECT& bounds, float radius) = 0;
  virtual void StrokeRoundRect(const IColor& color, const IRECT& bounds, float radius, float thickness) = 0;
  virtual void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3) = 0;
  // The text's first glyph starts at x; y is the baseline.
  virtual void DrawText(const Font& font, float size, const IColor& color, const char* text, float x, float y) = 0;
};

} // namespace iplug
