/*
 * Declares the functions that paint each bitmap the editor uses, the background and every frame of
 * each control, each returned as its own Canvas.
 */
#pragma once

#include <functional>

#include "tools/art/Canvas.h"
#include "tools/art/Layout.h"

namespace art {

class Font;

// Holds references, so the three fonts must outlive any Fonts.
struct Fonts {
  const Font& regular;
  const Font& medium;
  const Font& bold;
};

Canvas drawBackground(const Fonts& fonts);
Canvas drawKnobFrame(int frame, int frames);
Canvas drawScrewFrame(int frame, int frames);
Canvas drawSelectorFrame(Strip strip, int frame);
Canvas drawInSwitchFrame(int frame);
Canvas drawYellowSwitchFrame(int frame);
Canvas drawLightFrame(int frame);
Canvas drawOversamplingFrame(int frame);

Canvas drawFrame(Strip strip, int frame);
// The frames of one control, stacked top frame first.
Canvas drawStrip(const StripSpec& layout);

}  // namespace art
