/*
 * Sends a strip and frame index to the matching frame painter, and stacks all of a strip's frames
 * vertically into one image, with frame 0 at the top.
 */
#include "tools/art/Images.h"

namespace art {

Canvas drawFrame(Strip strip, int frame) {
  const StripSpec& layout = stripSpec(strip);
  switch (strip) {
    case Strip::Knob: return drawKnobFrame(frame, layout.frames);
    case Strip::Screw: return drawScrewFrame(frame, layout.frames);
    case Strip::LowFreq:
    case Strip::HighFreq:
    // The three selector strips share one painter, which reads each strip's own selector spec.
    case Strip::HighAttenFreq: return drawSelectorFrame(strip, frame);
    case Strip::InSwitch: return drawInSwitchFrame(frame);
    case Strip::YellowSwitch: return drawYellowSwitchFrame(frame);
    case Strip::Light: return drawLightFrame(frame);
    case Strip::Oversampling: return drawOversamplingFrame(frame);
  }
  // This is reached only for a value outside the listed enumerators, and returns a frame-sized
  // canvas with nothing drawn on it.
  return Canvas(layout.frameWidth, layout.frameHeight);
}

Canvas drawStrip(const StripSpec& layout) {
  Canvas strip(layout.frameWidth, layout.frameHeight * layout.frames);
  for (int frame = 0; frame < layout.frames; ++frame)
    strip.draw(drawFrame(layout.strip, frame), 0, frame * layout.frameHeight);
  return strip;
}

}  // namespace art
