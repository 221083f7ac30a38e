#pragma once

#include "platform/graphics/IBitmapControl.h"

namespace iplug {

// A film-strip switch: each click shows the next frame, from the last back to
// the first, and sets the value to frame / (frames - 1).
class IBSwitchControl : public IBitmapControl
{
public:
  IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
};

} // namespace iplug
