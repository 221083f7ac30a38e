/*
 * Drives the editor's controls through gestures and direct calls, then checks the shared value
 * bubble. The checks cover whether it shows, which control it belongs to, its text, and where its
 * arrow tip and content land relative to the control's rectangle. Further cases cover parameter
 * indices that name no parameter, and an IGraphics to which no bubble was added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/ValueBubble.h"
#include "platform/toolkit/IParam.h"
#include "tests/editor/EditorFixture.h"

using namespace iplug;

namespace {

// Indices into kExpectedControls: the LM low boost knob, LM output screw, LM high frequency
// selector and oversampling switch.
constexpr int kLmLowBoostRow = 0;
constexpr int kLmOutputRow = 10;
constexpr int kLmHighFreqRow = 14;
constexpr int kOversamplingRow = 24;

} // namespace

TEST_F(EditorFixture, TheUsersChangeShowsTheBubbleForTheKnobsAndTheOversamplingSwitchOnly)
{
  Open();
  // Covers every row of the 25-row table.
  for (int row = 0; row < 25; ++row)
  {
    const ExpectedControl& expected = kExpectedControls[row];
    SCOPED_TRACE("row " + std::to_string(row + 1) + " " + expected.bitmap);
    // Hiding the bubble first stops one left by the previous row from passing the check for a row
    // that must show none.
    Bubble().Hide();
    IControl& control = Control(row);
    const double before = plugin.ReadParamValue(expected.param);
    // Towards whichever end is further away.
    if (expected.knob)
      DragUp(control, control.GetValue() < 0.5 ? control.GetRECT().H() : -control.GetRECT().H());
    else
      Click(control);
    EXPECT_NE(plugin.ReadParamValue(expected.param), before) << "the gesture changed the value";
    EXPECT_EQ(Bubble().IsShown(), expected.bubble);
    if (expected.bubble)
    {
      EXPECT_EQ(Bubble().GetCaller(), &control);
      std::string newValue;
      FormatDisplayWithLabel(*control.GetParam(), newValue);
      // The expected text comes from the same FormatDisplayWithLabel call on the control's
      // parameter.
      EXPECT_EQ(Bubble().GetText(), newValue);
    }
  }
}

TEST_F(EditorFixture, DraggingLowBoostTo5Shows5Point0CentredOverTheKnobsTopEdge)
{
  Open();
  DragTo(kLmLowBoostRow, 5.0);
  EXPECT_NEAR(plugin.ReadParamValue(kLmLowBoost), 5.0, 1e-6);
  ASSERT_TRUE(Bubble().IsShown());
  EXPECT_EQ(Bubble().GetText(), "5.0");
  // The arrow tip sits at the knob's horizontal middle, (244 + 338) / 2 = 291, on its top edge 27.
  EXPECT_EQ(Bubble().GetArrowTipX(), 291.0f);
  EXPECT_EQ(Bubble().GetArrowTipY(), 27.0f);
  const IRECT content = Bubble().GetContentRECT();
  EXPECT_FLOAT_EQ(content.MW(), 291.0f);
  EXPECT_LE(content.B, 27.0f);
  // A text smaller than 50 x 20 still gets that much room.
  EXPECT_FLOAT_EQ(content.W(), 50.0f);
  EXPECT_FLOAT_EQ(content.H(), 20.0f);
}

TEST_F(EditorFixture, BubbleTextsOfOutputSelectorAndOversampling)
{
  Open();
  DragTo(kLmOutputRow, -3.5);
  EXPECT_EQ(Bubble().GetText(), "-3.5 dB");
  DragTo(kLmHighFreqRow, 3.0);
  EXPECT_EQ(plugin.ReadParamValue(kLmHighFreq), 3.0);
  EXPECT_EQ(Bubble().GetText(), "8kHz") << "a value text carries no label";
  Click(Control(kOversamplingRow));
  // Two clicks switch it on and then off, and each change updates the text.
  EXPECT_EQ(Bubble().GetText(), "Oversampling On");
  EXPECT_GT(Bubble().GetContentRECT().W(), 50.0f) << "a wide text widens the content";
  EXPECT_FLOAT_EQ(Bubble().GetContentRECT().H(), 20.0f);
  Click(Control(kOversamplingRow));
  EXPECT_EQ(Bubble().GetText(), "Oversampling Off");
}

TEST_F(EditorFixture, HorizontalBubbleSitsAtTheMiddleOfTheRightEdge)
{
  Open();
  IControl& knob = Control(kLmLowBoostRow);
  ShowValueBubbleHorizontal(&knob);
  ASSERT_TRUE(Bubble().IsShown());
  EXPECT_EQ(Bubble().GetText(), "0.0");
  // The tip is at the right edge 338 and at the vertical middle (27 + 121) / 2 = 74; the text
  // shows the value as it stands, since nothing was moved.
  EXPECT_EQ(Bubble().GetArrowTipX(), 338.0f);
  EXPECT_EQ(Bubble().GetArrowTipY(), 74.0f);
  EXPECT_GE(Bubble().GetContentRECT().L, 338.0f);
  EXPECT_FLOAT_EQ(Bubble().GetContentRECT().MH(), 74.0f);
  EXPECT_FLOAT_EQ(Bubble().GetContentRECT().W(), 50.0f);
}

TEST_F(EditorFixture, AControlWithoutAParameterShowsAnEmptyBubble)
{
  IGraphics& graphics = Open();
  // An index below zero, one equal to the count, and one beyond it: none names a parameter, yet
  // the bubble still shows, with empty text.
  for (int paramIdx : {-1, static_cast<int>(kParamCount), kParamCount + 5})
  {
    SCOPED_TRACE(paramIdx);
    IControl* control = graphics.AddEditorControl(new IControl(IRECT(100, 200, 140, 240), paramIdx));
    Bubble().Hide();
    ShowValueBubbleVertical(control);
    EXPECT_TRUE(Bubble().IsShown());
    EXPECT_EQ(Bubble().GetText(), "");
  }

  // A delegate with no parameters makes even index 0 name none.
  IGEditorDelegate noParameters(0);
  IGraphics bare(noParameters, 1024, 638, 60, 1.0f);
  // Without this call the graphics has no bubble, as the next test shows.
  bare.AddBubbleControl();
  ShowValueBubbleVertical(bare.AddEditorControl(new IControl(IRECT(100, 200, 140, 240), 0)));
  EXPECT_TRUE(bare.GetBubbleControl()->IsShown());
  EXPECT_EQ(bare.GetBubbleControl()->GetText(), "");
}

TEST_F(EditorFixture, AnEditorWithoutABubbleShowsNothing)
{
  IGraphics bare(plugin, 1024, 638, 60, 1.0f);
  IControl* knob = bare.AddEditorControl(new IControl(IRECT(244, 27, 338, 121), kLmLowBoost));
  // With no bubble added, both placements and a null caller must leave the graphics without a
  // bubble.
  ShowValueBubbleVertical(knob);
  ShowValueBubbleHorizontal(knob);
  ShowValueBubbleVertical(nullptr);
  EXPECT_EQ(bare.GetBubbleControl(), nullptr);
}
