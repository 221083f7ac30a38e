/*
 * Holds the fixed layout tables: one entry per control strip type, the placement of every control
 * on the panel, the selector positions and labels, and the mapping from a normalised value to a
 * dial angle. Lookups return references to function-local statics built once on first use.
 */
#include "tools/art/Layout.h"

#include <stdexcept>

namespace art {

const std::array<StripSpec, 9>& allStrips() {
  // stripSpec finds entries by searching this list, so a strip missing here makes it throw.
  static const std::array<StripSpec, 9> strips = {{
      {Strip::Knob, "KNOB.png", 188, 188, 61},
      {Strip::Screw, "SCREW.png", 72, 72, 61},
      {Strip::LowFreq, "LF.png", 168, 186, 4},
      {Strip::HighFreq, "HF.png", 190, 190, 7},
      {Strip::HighAttenFreq, "HA.png", 110, 162, 3},
      {Strip::InSwitch, "SWD.png", 96, 96, 2},
      {Strip::YellowSwitch, "SWY.png", 114, 94, 2},
      {Strip::Light, "LIGHT.png", 98, 98, 2},
      {Strip::Oversampling, "OVER.png", 256, 30, 2},
  }};
  return strips;
}

const StripSpec& stripSpec(Strip strip) {
  for (const StripSpec& layout : allStrips())
    if (layout.strip == strip) return layout;
  // Reached only for a Strip with no entry in allStrips.
  throw std::logic_error("unknown strip");
}

const std::array<ControlPlacement, 25>& controlTable() {
  // Positions are in points; most controls come in pairs whose y differs by about 354, one per
  // channel row. Order matters: drawBackground treats the first four entries as power-curve knobs.
  static const std::array<ControlPlacement, 25> table = {{
      {Strip::Knob, 244, 27},          {Strip::Knob, 244, 381},        {Strip::Knob, 375, 27},
      {Strip::Knob, 375, 381},         {Strip::Knob, 553, 27},         {Strip::Knob, 553, 381},
      {Strip::Knob, 684, 27},          {Strip::Knob, 684, 381},        {Strip::Knob, 465, 166},
      {Strip::Knob, 465, 520},         {Strip::Screw, 724, 302},       {Strip::Screw, 852, 302},
      {Strip::LowFreq, 315, 170},      {Strip::LowFreq, 315, 523},     {Strip::HighFreq, 618, 170},
      {Strip::HighFreq, 618, 523},     {Strip::HighAttenFreq, 832, 39}, {Strip::HighAttenFreq, 832, 394},
      {Strip::InSwitch, 205, 190},     {Strip::InSwitch, 205, 544},    {Strip::YellowSwitch, 258, 296},
      {Strip::YellowSwitch, 122, 296}, {Strip::Light, 801, 132},       {Strip::Light, 801, 487},
      {Strip::Oversampling, 448, 295},
  }};
  return table;
}

double pointerDegrees(double normalised) {
  // A linear map, so 0 gives kDialStartDegrees, 1 gives kDialEndDegrees and 0.5 the midpoint.
  return kDialStartDegrees + (kDialEndDegrees - kDialStartDegrees) * normalised;
}

const SelectorSpec& selectorSpec(Strip strip) {
  // Each selector lists one angle per choice in the same order, and drawSelectorScale pairs them
  // by index.
  static const SelectorSpec lowFreq{Strip::LowFreq, 84.0, 93.0, 1.0, {-90.0, -30.0, 30.0, 90.0},
                                    {"20Hz", "30Hz", "60Hz", "100Hz"}};
  static const SelectorSpec highFreq{Strip::HighFreq, 95.0, 95.0, 1.0,
                                     {-120.0, -80.0, -40.0, 0.0, 40.0, 80.0, 120.0},
                                     {"3kHz", "4kHz", "5kHz", "8kHz", "10kHz", "12kHz", "16kHz"}};
  static const SelectorSpec highAttenFreq{Strip::HighAttenFreq, 55.0, 70.0, 0.9, {-60.0, 0.0, 60.0},
                                          {"5kHz", "10kHz", "20kHz"}};
  switch (strip) {
    case Strip::LowFreq: return lowFreq;
    case Strip::HighFreq: return highFreq;
    case Strip::HighAttenFreq: return highAttenFreq;
    default: throw std::logic_error("not a selector");
  }
}

}  // namespace art
