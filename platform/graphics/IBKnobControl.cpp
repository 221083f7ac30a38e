/*
 * Turns drags and wheel notches into value changes through ChangeFor, which scales a movement by
 * the control's extent and gearing. Mouse down and up bracket a drag's user edit, and each wheel
 * notch opens and closes its own. A change is reported only when SetValue actually moved the
 * value.
 */
#include "platform/graphics/IBKnobControl.h"

namespace iplug {

namespace {
constexpr double kFineAdjust = 10.0;
} // namespace

IBKnobControl::IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx, EDirection direction,
                             double gearing)
  : IBitmapControl(x, y, bitmap, paramIdx)
  , mDirection(direction)
  , mGearing(gearing)
{
}

double IBKnobControl::ChangeFor(float distance, const IMouseMod& mod) const
{
  const double extent = mDirection == EDirection::Vertical ? mRECT.H() : mRECT.W();
  if (extent <= 0.0 || mGearing <= 0.0)
    return 0.0;
  const double gearing = mod.C ? mGearing * kFineAdjust : mGearing;
  return static_cast<double>(distance) / extent / gearing;
}

void IBKnobControl::OnMouseDown(float, float, const IMouseMod&) { BeginUserEdit(); }

void IBKnobControl::OnMouseUp(float, float, const IMouseMod&) { EndUserEdit(); }

void IBKnobControl::OnMouseDrag(float, float, float dX, float dY, const IMouseMod& mod)
{
  // Screen y grows downward, so the sign is flipped to make upward drags raise the value.
  const float distance = mDirection == EDirection::Vertical ? -dY : dX;
  const double before = mValue;
  SetValue(mValue + ChangeFor(distance, mod));
  if (mValue != before)
    SetValueFromUserInput(mValue);
}

void IBKnobControl::OnMouseWheel(float, float, const IMouseMod& mod, float delta)
{
  const double before = mValue;
  SetValue(mValue + ChangeFor(delta * kWheelStep, mod));
  if (mValue == before)
    return;
  BeginUserEdit();
  SetValueFromUserInput(mValue);
  EndUserEdit();
}

} // namespace iplug
