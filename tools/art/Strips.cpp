#include "tools/art/Images.h"

namespace art {

Canvas drawFrame(Strip strip, int frame) {
  const StripSpec& spec = stripSpec(strip);
  switch (strip) {
    case Strip::Knob: return drawKnobFrame(frame, spec.frames);
    case Strip::Screw: return drawScrewFrame(frame, spec.frames);
    case Strip::LowFreq:
    case Strip::HighFreq:
    case Strip::HighAttenFreq: return drawSelectorFrame(strip, frame);
    case Strip::InSwitch: return drawInSwitchFrame(frame);
    case Strip::YellowSwitch: return drawYellowSwitchFrame(frame);
    case Strip::Light: return drawLightFrame(frame);
    case Strip::Oversampling: return drawOversamplingFrame(frame);
  }
  return Canvas(spec.frameWidth, spec.frameHeight);
}

Canvas drawStrip(const StripSpec& spec) {
  Canvas strip(spec.frameWidth, spec.frameHeight * spec.frames);
  for (int frame = 0; frame < spec.frames; ++frame)
    strip.draw(drawFrame(spec.strip, frame), 0, frame * spec.frameHeight);
  return strip;
}

}  // namespace art
