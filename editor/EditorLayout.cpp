/*
 * Builds the editor from a fixed table. The corner resizer, background bitmap, mouse-over and
 * multi-touch settings, bubble control and font come first, then one bitmap knob or switch for
 * each table row, in row order. Each row's framed bitmap is loaded and handed to a new control
 * that the graphics object takes in, and the rows marked for it get the value-bubble action.
 * Nothing is built when no graphics object is given.
 */
#include "editor/EditorCallbacks.h"

#include "editor/ValueBubble.h"
#include "platform/graphics/IBKnobControl.h"
#include "platform/graphics/IBSwitchControl.h"
#include "platform/graphics/IGraphics.h"
#include "plugin/ParamIndex.h"

using namespace iplug;

namespace {

enum class Kind { Knob, Switch };

// One control of the editor, in creation (and so drawing) order. Knobs drag
// vertically; the selector knobs carry one frame per choice.
struct ControlRow
{
  const char* bitmap;
  // The number of frames in the strip image; on the selector knobs this is the number of choices:
  // 4 on LF, 7 on HF and 3 on HA.
  int frames;
  Kind kind;
  ParamIndex param;
  float x;
  float y;
  // The drag gearing, passed to knobs only: 4.0 on the continuous knobs and 2.0 on the selectors;
  // the switches carry 0.
  double gearing;
  bool bubble;
};

// Twenty-five rows, mostly in L/M then R/S pairs of the same control. The lamp rows add a second
// control on each bypass parameter, and the oversampling switch is the only switch with a bubble.
constexpr ControlRow kControlRows[] = {
  {"KNOB.png", 61, Kind::Knob, kLmLowBoost, 244, 27, 4.0, true},
  {"KNOB.png", 61, Kind::Knob, kRsLowBoost, 244, 381, 4.0, true},
  {"KNOB.png", 61, Kind::Knob, kLmLowAtten, 375, 27, 4.0, true},
  {"KNOB.png", 61, Kind::Knob, kRsLowAtten, 375, 381, 4.0, true},
  {"KNOB.png", 61, Kind::Knob, kLmHighBoost, 553, 27, 4.0, true},
  {"KNOB.png", 61, Kind::Knob, kRsHighBoost, 553, 381, 4.0, true},
  {"KNOB.png", 61, Kind::Knob, kLmHighAtten, 684, 27, 4.0, true},
  {"KNOB.png", 61, Kind::Knob, kRsHighAtten, 684, 381, 4.0, true},
  {"KNOB.png", 61, Kind::Knob, kLmHighBandwidth, 465, 166, 4.0, true},
  {"KNOB.png", 61, Kind::Knob, kRsHighBandwidth, 465, 520, 4.0, true},
  {"SCREW.png", 61, Kind::Knob, kLmOutput, 724, 302, 4.0, true},
  {"SCREW.png", 61, Kind::Knob, kRsOutput, 852, 302, 4.0, true},
  {"LF.png", 4, Kind::Knob, kLmLowFreq, 315, 170, 2.0, true},
  {"LF.png", 4, Kind::Knob, kRsLowFreq, 315, 523, 2.0, true},
  {"HF.png", 7, Kind::Knob, kLmHighFreq, 618, 170, 2.0, true},
  {"HF.png", 7, Kind::Knob, kRsHighFreq, 618, 523, 2.0, true},
  {"HA.png", 3, Kind::Knob, kLmHighAttenFreq, 832, 39, 2.0, true},
  {"HA.png", 3, Kind::Knob, kRsHighAttenFreq, 832, 394, 2.0, true},
  {"SWD.png", 2, Kind::Switch, kLmBypass, 205, 190, 0.0, false},
  {"SWD.png", 2, Kind::Switch, kRsBypass, 205, 544, 0.0, false},
  {"SWY.png", 2, Kind::Switch, kLink, 258, 296, 0.0, false},
  {"SWY.png", 2, Kind::Switch, kMidSide, 122, 296, 0.0, false},
  // The channel lamps: switches of the same in/out parameters as the two above.
  {"LIGHT.png", 2, Kind::Switch, kLmBypass, 801, 132, 0.0, false},
  {"LIGHT.png", 2, Kind::Switch, kRsBypass, 801, 487, 0.0, false},
  {"OVER.png", 2, Kind::Switch, kOversampling, 448, 295, 0.0, true},
};

IControl* MakeControl(const ControlRow& row, const IBitmap& bitmap)
{
  if (row.kind == Kind::Knob)
    return new IBKnobControl(row.x, row.y, bitmap, row.param, EDirection::Vertical, row.gearing);
  return new IBSwitchControl(row.x, row.y, bitmap, row.param);
}

} // namespace

void BuildEditorLayout(IGraphics* graphics)
{
  // A null surface leaves nothing to build.
  if (!graphics)
    return;
  graphics->AddCornerResizer(EUIResizerMode::Scale, false, IColor(10, 0, 0, 0), IColor(255, 0, 0, 0),
                             IColor(255, 0, 0, 0), 20.0f);
  graphics->AddBackgroundBitmap("BG.png");
  graphics->AllowMouseOver(true);
  graphics->AllowMultiTouch(true);
  // Added before the controls, because the bubble action does nothing in an editor that has no
  // bubble control.
  graphics->AddBubbleControl(DEFAULT_TEXT);
  graphics->LoadFontResource("Roboto-Regular", "Roboto-Regular.ttf");

  for (const ControlRow& row : kControlRows)
  {
    // Each row asks for its own bitmap; the graphics object decodes an image once.
    const IBitmap bitmap = graphics->LoadFramedBitmap(row.bitmap, row.frames, false, 0);
    IControl* control = graphics->AddEditorControl(MakeControl(row, bitmap), kNoTag, "");
    if (row.bubble)
      graphics->SetControlAction(control, ShowValueBubbleVertical);
  }
}
