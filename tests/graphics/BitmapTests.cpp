/*
 * Loads each framed image of the editor and checks its frame count, its whole size and its
 * per-frame size in points against a table. The checks also confirm that a bitmap control takes
 * its rectangle from one frame at its position, and that a missing image yields an all-zero bitmap
 * whose controls ignore the mouse.
 */
#include <gtest/gtest.h>

#include "platform/graphics/IBKnobControl.h"
#include "platform/graphics/IBSwitchControl.h"
#include "tests/graphics/GraphicsFixture.h"

using namespace iplug;

TEST_F(GraphicsFixture, EveryBitmapMeasuresHalfItsPixelsTruncated)
{
  struct Row
  {
    const char* name;
    int frames;
    int width;
    int height;
    int frameWidth;
    int frameHeight;
  };
  // Frame height is the strip height divided by frames. Examples: LF is 372 / 4 = 93, HA is 243 /
  // 3 = 81 and OVER is 30 / 2 = 15.
  const Row rows[] = {
    {"BG.png", 1, 1025, 638, 1025, 638},      {"KNOB.png", 61, 94, 5734, 94, 94},
    {"SCREW.png", 61, 36, 2196, 36, 36},      {"LF.png", 4, 84, 372, 84, 93},
    {"HF.png", 7, 95, 665, 95, 95},           {"HA.png", 3, 55, 243, 55, 81},
    {"SWD.png", 2, 48, 96, 48, 48},           {"SWY.png", 2, 57, 94, 57, 47},
    {"LIGHT.png", 2, 49, 98, 49, 49},         {"OVER.png", 2, 128, 30, 128, 15},
  };
  for (const Row& row : rows)
  {
    const IBitmap bitmap = graphics->LoadFramedBitmap(row.name, row.frames, false, 0);
    EXPECT_EQ(bitmap.N(), row.frames) << row.name;
    EXPECT_EQ(bitmap.W(), row.width) << row.name;
    EXPECT_EQ(bitmap.H(), row.height) << row.name;
    EXPECT_EQ(bitmap.FW(), row.frameWidth) << row.name;
    EXPECT_EQ(bitmap.FH(), row.frameHeight) << row.name;
  }
}

TEST_F(GraphicsFixture, ControlCoversOneFrameFromItsPosition)
{
  const IBitmap lf = graphics->LoadFramedBitmap("LF.png", 4, false, 0);
  IBKnobControl knob(315, 170, lf, TestPlugin::kChoice, EDirection::Vertical, 2.0);
  // One LF frame is 84 x 93, so from (315, 170) the rectangle reaches 315 + 84 = 399 and 170 + 93
  // = 263.
  EXPECT_EQ(knob.GetRECT(), IRECT(315, 170, 399, 263));
  graphics->AddBackgroundBitmap("BG.png");
  // Once added, the background is control 0 and spans the whole 1025 x 638 image.
  EXPECT_EQ(graphics->GetControl(0)->GetRECT(), IRECT(0, 0, 1025, 638));
}

TEST_F(GraphicsFixture, MissingImageGivesAnEmptyBitmapAndHarmlessControls)
{
  const IBitmap missing = graphics->LoadFramedBitmap("NOSUCH.png", 61, false, 0);
  EXPECT_FALSE(missing.IsValid());
  EXPECT_EQ(missing.W(), 0);
  EXPECT_EQ(missing.H(), 0);
  EXPECT_EQ(missing.N(), 0);
  EXPECT_EQ(missing.FW(), 0);
  EXPECT_EQ(missing.FH(), 0);

  auto* knob = graphics->AddEditorControl(new IBKnobControl(10, 20, missing, TestPlugin::kGain));
  auto* toggle = graphics->AddEditorControl(new IBSwitchControl(50, 20, missing, TestPlugin::kInOut));
  // With a zero-sized bitmap the knob's rectangle collapses to its position, so no point lies
  // inside it.
  EXPECT_EQ(knob->GetRECT(), IRECT(10, 20, 10, 20));
  knob->OnMouseDown(10, 20, {});
  knob->OnMouseDrag(10, 0, 0, -20, {});
  knob->OnMouseUp(10, 0, {});
  toggle->OnMouseDown(50, 20, {});
  // Neither the drag nor the click moved anything: the knob stays at 0 and the in/out parameter
  // keeps 1.
  EXPECT_EQ(knob->GetValue(), 0.0);
  EXPECT_EQ(plugin.ReadParamValue(TestPlugin::kInOut), 1.0);
}
