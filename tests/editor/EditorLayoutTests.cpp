/*
 * Checks what opening the editor builds. It expects the plugin's own Linux graphics at 1024 × 638
 * and 60 frames per second, made and laid out exactly once. It then expects 26 controls: the
 * background and one bitmap knob or switch per row of kExpectedControls, each compared field by
 * field. The corner handle, the value bubble, the font and the input settings are checked last.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/ValueBubble.h"
#include "platform/graphics/IBKnobControl.h"
#include "platform/graphics/IBSwitchControl.h"
#include "platform/graphics/IGraphicsLinux.h"
#include "platform/os/ModuleHandle.h"
#include "tests/editor/EditorFixture.h"

using namespace iplug;

namespace {

std::string ScaleTwoName(const std::string& name)
{
  const size_t dot = name.rfind('.');
  return name.substr(0, dot) + "@2x" + name.substr(dot);
}

} // namespace

TEST_F(EditorFixture, OpeningMakesThePluginsOwnSurfaceAndLaysItOutOnce)
{
  IGraphics& graphics = Open();
  EXPECT_NE(dynamic_cast<IGraphicsLinux*>(&graphics), nullptr);
  EXPECT_EQ(&graphics.GetDelegate(), &plugin);
  EXPECT_EQ(graphics.Width(), 1024);
  EXPECT_EQ(graphics.Height(), 638);
  EXPECT_EQ(graphics.FPS(), 60);
  EXPECT_EQ(graphics.GetDrawScale(), 1.0f);
  // The graphics must load resources from the plugin's own module.
  EXPECT_EQ(graphics.GetModuleHandle(), GetPluginModuleHandle());
  EXPECT_EQ(graphicsMade, 1);
  EXPECT_EQ(layoutsRun, 1);
}

TEST_F(EditorFixture, BackgroundFirstThenEveryControlOfTheTableInOrder)
{
  IGraphics& graphics = Open();
  ASSERT_EQ(graphics.NControls(), 26);

  const auto* background = dynamic_cast<const IBitmapControl*>(graphics.GetControl(0));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetRECT(), IRECT(0, 0, 1025, 638)) << "the stored image is 2050 pixels wide";
  EXPECT_EQ(background->GetBitmap().GetResourceName(), "BG@2x.png");
  EXPECT_EQ(background->GetParamIdx(), kNoParameter);
  EXPECT_TRUE(background->GetIgnoreMouse());

  // Rows 0 to 24 map to controls 1 to 25, with control 0 being the background.
  for (int row = 0; row < 25; ++row)
  {
    const ExpectedControl& expected = kExpectedControls[row];
    SCOPED_TRACE("row " + std::to_string(row + 1) + " " + expected.bitmap);
    const auto& control = dynamic_cast<const IBitmapControl&>(Control(row));
    EXPECT_EQ(control.GetRECT(), IRECT(expected.left, expected.top, expected.right, expected.bottom));
    EXPECT_EQ(control.GetParamIdx(), expected.param);
    EXPECT_EQ(control.GetBitmap().N(), expected.frames);
    EXPECT_FALSE(control.GetBitmap().GetFramesAreHorizontal());
    // Each control loads the @2x resource derived from the table's name.
    EXPECT_EQ(control.GetBitmap().GetResourceName(), ScaleTwoName(expected.bitmap));
    EXPECT_EQ(control.GetTag(), kNoTag);
    EXPECT_EQ(control.GetGroup(), "");
    // Only rows marked with a bubble show their value through ShowValueBubbleVertical; all other
    // rows have no action.
    EXPECT_EQ(control.GetActionFunction(), expected.bubble ? &ShowValueBubbleVertical : nullptr);
    const auto* knob = dynamic_cast<const IBKnobControl*>(&control);
    EXPECT_EQ(knob != nullptr, expected.knob);
    // Every control is exactly one of a bitmap knob or a bitmap switch.
    EXPECT_EQ(dynamic_cast<const IBSwitchControl*>(&control) != nullptr, !expected.knob);
    if (knob)
    {
      EXPECT_EQ(knob->GetDirection(), EDirection::Vertical);
      EXPECT_EQ(knob->GetGearing(), expected.gearing);
    }
  }
}

TEST_F(EditorFixture, HandleBubbleFontAndInputHandling)
{
  IGraphics& graphics = Open();
  const ICornerResizerControl* handle = graphics.GetCornerResizer();
  ASSERT_NE(handle, nullptr);
  // An 18 × 18 rectangle, one point in from the bottom-right corner of 1024 × 638.
  EXPECT_EQ(handle->GetRECT(), IRECT(1005, 619, 1023, 637));
  EXPECT_EQ(handle->GetSize(), 20.0f);
  EXPECT_EQ(handle->GetCurrentColor(), IColor(10, 0, 0, 0));
  EXPECT_EQ(graphics.GetResizerMode(), EUIResizerMode::Scale);
  // Resizing scales the drawing rather than running the layout again.
  EXPECT_FALSE(graphics.GetLayoutOnResize());

  const IBubbleControl& bubble = Bubble();
  EXPECT_EQ(bubble.GetTextStyle().mFont, DEFAULT_TEXT.mFont);
  EXPECT_EQ(bubble.GetTextStyle().mSize, DEFAULT_TEXT.mSize);
  EXPECT_EQ(bubble.GetRoundness(), 5.0f);
  EXPECT_FALSE(bubble.IsShown());
  EXPECT_NE(graphics.GetFont("Roboto-Regular"), nullptr);

  EXPECT_TRUE(graphics.MouseOverAllowed());
  EXPECT_FALSE(graphics.MultiTouchEnabled()) << "this system reports no multi-touch input";
}
