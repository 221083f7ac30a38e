#pragma once

#include "platform/graphics/IBitmap.h"
#include "platform/graphics/IControl.h"

namespace iplug {

// Shows one frame of a film strip: the frame nearest value x (frames - 1),
// the top frame counting as 0. Covers one frame of the bitmap from (x, y).
class IBitmapControl : public IControl
{
public:
  IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);

  void Draw(IGraphics& graphics) override;

  int GetFrame() const;
  const IBitmap& GetBitmap() const { return mBitmap; }

protected:
  IBitmap mBitmap;
};

} // namespace iplug
