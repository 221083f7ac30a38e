/*
 * Steps a film-strip switch to its next frame on each mouse down, as one user edit.
 */
#include "platform/graphics/IBSwitchControl.h"

namespace iplug {

IBSwitchControl::IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx)
  : IBitmapControl(x, y, bitmap, paramIdx)
{
}

void IBSwitchControl::OnMouseDown(float, float, const IMouseMod&)
{
  const int frames = mBitmap.N();
  if (frames < 2)
    return;
  // With 3 frames, frame 2 wraps to 0 (value 0) and frame 1 goes to 2 (value 1.0).
  const int next = (GetFrame() + 1) % frames;
  BeginUserEdit();
  SetValueFromUserInput(static_cast<double>(next) / (frames - 1));
  EndUserEdit();
}

} // namespace iplug
