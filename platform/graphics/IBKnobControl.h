#pragma once

#include "platform/graphics/IBitmapControl.h"

namespace iplug {

constexpr double DEFAULT_GEARING = 4.0;

// A film-strip knob. A drag changes the value by the distance over the knob's
// own height (width, for a horizontal knob) over the gearing, upwards (or to
// the right) raising it, ten times finer with the fine-adjust modifier; a
// wheel notch counts as a drag of kWheelStep points.
class IBKnobControl : public IBitmapControl
{
public:
  static constexpr float kWheelStep = 10.0f;

  IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx, EDirection direction = EDirection::Vertical,
                double gearing = DEFAULT_GEARING);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float delta) override;

  EDirection GetDirection() const { return mDirection; }
  double GetGearing() const { return mGearing; }

private:
  // The value change for a movement of the given points in the raising direction.
  double ChangeFor(float distance, const IMouseMod& mod) const;

  EDirection mDirection;
  double mGearing;
};

} // namespace iplug
