/*
 * Lists the 25 controls the editor layout must produce, in drawing order, for the render and
 * bubble tests to check against. The bubble tests reach rows by index, so reordering the rows
 * changes what they test. Each bypass parameter appears twice, once on an SWD switch and once on a
 * LIGHT, so two controls share it.
 */
#pragma once

#include "plugin/ParamIndex.h"

// The editor as it must come out of the layout, control by control in
// drawing order: bitmap, frames, kind, parameter, rectangle, gearing, and
// whether the user's changes show the value bubble.
struct ExpectedControl
{
  const char* bitmap;
  // Number of frames stacked vertically in the bitmap; the render test expects frame
  // lround(normalised value x (frames - 1)).
  int frames;
  // The bubble tests drag knobs and click the other controls.
  bool knob;
  int param;
  // Rectangle in points; the bitmaps hold two pixels per point.
  float left, top, right, bottom;
  double gearing;
  bool bubble;
};

inline constexpr ExpectedControl kExpectedControls[] = {
  {"KNOB.png", 61, true, kLmLowBoost, 244, 27, 338, 121, 4.0, true},
  {"KNOB.png", 61, true, kRsLowBoost, 244, 381, 338, 475, 4.0, true},
  {"KNOB.png", 61, true, kLmLowAtten, 375, 27, 469, 121, 4.0, true},
  {"KNOB.png", 61, true, kRsLowAtten, 375, 381, 469, 475, 4.0, true},
  {"KNOB.png", 61, true, kLmHighBoost, 553, 27, 647, 121, 4.0, true},
  {"KNOB.png", 61, true, kRsHighBoost, 553, 381, 647, 475, 4.0, true},
  {"KNOB.png", 61, true, kLmHighAtten, 684, 27, 778, 121, 4.0, true},
  {"KNOB.png", 61, true, kRsHighAtten, 684, 381, 778, 475, 4.0, true},
  {"KNOB.png", 61, true, kLmHighBandwidth, 465, 166, 559, 260, 4.0, true},
  {"KNOB.png", 61, true, kRsHighBandwidth, 465, 520, 559, 614, 4.0, true},
  {"SCREW.png", 61, true, kLmOutput, 724, 302, 760, 338, 4.0, true},
  {"SCREW.png", 61, true, kRsOutput, 852, 302, 888, 338, 4.0, true},
  {"LF.png", 4, true, kLmLowFreq, 315, 170, 399, 263, 2.0, true},
  {"LF.png", 4, true, kRsLowFreq, 315, 523, 399, 616, 2.0, true},
  {"HF.png", 7, true, kLmHighFreq, 618, 170, 713, 265, 2.0, true},
  {"HF.png", 7, true, kRsHighFreq, 618, 523, 713, 618, 2.0, true},
  {"HA.png", 3, true, kLmHighAttenFreq, 832, 39, 887, 120, 2.0, true},
  {"HA.png", 3, true, kRsHighAttenFreq, 832, 394, 887, 475, 2.0, true},
  {"SWD.png", 2, false, kLmBypass, 205, 190, 253, 238, 0.0, false},
  {"SWD.png", 2, false, kRsBypass, 205, 544, 253, 592, 0.0, false},
  {"SWY.png", 2, false, kLink, 258, 296, 315, 343, 0.0, false},
  {"SWY.png", 2, false, kMidSide, 122, 296, 179, 343, 0.0, false},
  {"LIGHT.png", 2, false, kLmBypass, 801, 132, 850, 181, 0.0, false},
  {"LIGHT.png", 2, false, kRsBypass, 801, 487, 850, 536, 0.0, false},
  {"OVER.png", 2, false, kOversampling, 448, 295, 576, 310, 0.0, true},
};
