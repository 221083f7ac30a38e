/*
 * Builds the test editor: a fixed nine-row table of image controls, and a layout that adds the
 * corner handle, background, mouse-over, multi-touch, bubble and font before turning each row into
 * a bitmap knob or switch. Each control gets ShowTestBubble as its action. That action counts its
 * calls in gTestActions and shows the control's parameter value in the bubble.
 */
#include "tests/graphics/TestEditorLayout.h"

#include <string>

#include "platform/graphics/IBKnobControl.h"
#include "platform/graphics/IBSwitchControl.h"
#include "platform/toolkit/IParam.h"
#include "tests/graphics/TestPlugin.h"

using namespace iplug;

// The rows give the image, frame count, knob or switch, parameter, position and knob gearing.
// Switch rows carry a gearing of 0, which only knobs use. kInOut is bound twice, to SWD and to
// LIGHT.
const TestControl kTestControls[9] = {
  {"KNOB.png", 61, true, TestPlugin::kGain, 244, 27, 4.0},
  {"SCREW.png", 61, true, TestPlugin::kOutput, 724, 302, 4.0},
  {"LF.png", 4, true, TestPlugin::kChoice, 315, 170, 2.0},
  {"HF.png", 7, true, TestPlugin::kHighFreq, 618, 170, 2.0},
  {"HA.png", 3, true, TestPlugin::kAttenFreq, 832, 39, 2.0},
  {"SWD.png", 2, false, TestPlugin::kInOut, 205, 190, 0.0},
  {"SWY.png", 2, false, TestPlugin::kLink, 258, 296, 0.0},
  {"LIGHT.png", 2, false, TestPlugin::kInOut, 801, 132, 0.0},
  {"OVER.png", 2, false, TestPlugin::kOversampling, 448, 295, 0.0},
};

int gTestActions = 0;

void ShowTestBubble(IControl* control)
{
  ++gTestActions;
  std::string text;
  // A control without a parameter shows an empty bubble.
  if (const IParam* param = control->GetParam())
    FormatDisplayWithLabel(*param, text);
  const IRECT bounds = control->GetRECT();
  // Anchored at the middle of the top edge and laid out vertically.
  control->GetUI()->ShowBubbleAt(control, (bounds.L + bounds.R) * 0.5f, bounds.T, text.c_str(), EDirection::Vertical,
                                 IRECT(0, 0, 50, 20));
}

void BuildTestLayout(IGraphics* graphics)
{
  graphics->AddCornerResizer(EUIResizerMode::Scale, false, IColor(10, 0, 0, 0), IColor(255, 0, 0, 0),
                             IColor(255, 0, 0, 0), 20);
  graphics->AddBackgroundBitmap("BG.png");
  graphics->AllowMouseOver(true);
  graphics->AllowMultiTouch(true);
  graphics->AddBubbleControl(DEFAULT_TEXT);
  graphics->LoadFontResource("Roboto-Regular", "Roboto-Regular.ttf");
  for (const TestControl& row : kTestControls)
  {
    const IBitmap bitmap = graphics->LoadFramedBitmap(row.bitmap, row.frames, false, 0);
    // The cast gives both branches of the conditional the same type, IControl*.
    IControl* control = row.knob ? static_cast<IControl*>(new IBKnobControl(row.x, row.y, bitmap, row.paramIdx,
                                                                            EDirection::Vertical, row.gearing))
                                 : new IBSwitchControl(row.x, row.y, bitmap, row.paramIdx);
    // AddEditorControl's result is what receives the action, so the bubble action is attached to
    // each control as it is added.
    graphics->SetControlAction(graphics->AddEditorControl(control, kNoTag, ""), ShowTestBubble);
  }
}
