/*
 * Sizes the control to one bitmap frame and draws the frame its value rounds to.
 */
#include "platform/graphics/IBitmapControl.h"

#include <cmath>

#include "platform/graphics/IGraphics.h"

namespace iplug {

IBitmapControl::IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx)
  : IControl(IRECT(x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH())), paramIdx)
  , mBitmap(bitmap)
{
}

int IBitmapControl::GetFrame() const
{
  if (mBitmap.N() <= 1)
    return 0;
  // With 5 frames, value 0.5 gives lround(2.0) = 2 and value 0.6 gives lround(2.4) = 2.
  return static_cast<int>(std::lround(mValue * (mBitmap.N() - 1)));
}

void IBitmapControl::Draw(IGraphics& graphics)
{
  if (mBitmap.IsValid())
    graphics.DrawBitmap(mBitmap, GetFrame(), mRECT.L, mRECT.T);
}

} // namespace iplug
