#pragma once

#include <array>
#include <string_view>
#include <vector>

// Where the editor puts each control, and the dial geometry that the control
// art and the scales printed on the panel must agree on. Lengths in pixels
// of the double-resolution art unless named in points.
namespace art {

inline constexpr int kPixelsPerPoint = 2;
inline constexpr int kBackgroundWidth = 2050;
inline constexpr int kBackgroundHeight = 1277;
// The editor shows 1024 x 638 points of the background; its last pixel
// column and row are never seen.
inline constexpr int kEditorWidthPixels = 2048;
inline constexpr int kEditorHeightPixels = 1276;

enum class Strip { Knob, Screw, LowFreq, HighFreq, HighAttenFreq, InSwitch, YellowSwitch, Light, Oversampling };

struct StripSpec {
  Strip strip;
  std::string_view file;
  int frameWidth;
  int frameHeight;
  int frames;
};

const StripSpec& stripSpec(Strip strip);
const std::array<StripSpec, 9>& allStrips();

struct ControlPlacement {
  Strip strip;
  int xPoints;
  int yPoints;
};

// The editor's 25 controls in creation order.
const std::array<ControlPlacement, 25>& controlTable();

// Pointer knobs sweep evenly from kDialStartDegrees (frame 0) to
// kDialEndDegrees, clockwise from twelve o'clock.
inline constexpr double kDialStartDegrees = -135.0;
inline constexpr double kDialEndDegrees = 135.0;
double pointerDegrees(double normalised);

inline constexpr double kKnobSkirtRadius = 66.0;
inline constexpr double kScrewRecessRadius = 25.0;

// A selector's knob centre inside its frame and the angle of each choice.
struct SelectorSpec {
  Strip strip;
  double centreX;
  double centreY;
  double knobScale;  // 1 = the size of the low- and high-frequency knobs
  std::vector<double> degrees;
  std::vector<std::string_view> choices;
};

const SelectorSpec& selectorSpec(Strip strip);

// At knobScale 1; the bar's tip is a round end this far from the centre.
inline constexpr double kSelectorSkirtRadius = 40.0;
inline constexpr double kSelectorTipReach = 50.0;
inline constexpr double kSelectorTipRadius = 6.0;

}  // namespace art
