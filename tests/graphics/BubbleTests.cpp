/*
 * Checks where the value bubble places itself around an anchor control and how big it is. The
 * fixture adds the bubble and its font, then shows it either above or below a control's top-centre
 * (vertical), or beside its right-edge middle (horizontal), with a 50 x 20 minimum box. The tests
 * then check the default style, the centring, a widening for long text, a flip to the other side
 * near the editor's edges, and that the text is copied.
 */
#include <gtest/gtest.h>

#include "platform/graphics/IBKnobControl.h"
#include "platform/graphics/IBubbleControl.h"
#include "tests/graphics/GraphicsFixture.h"

using namespace iplug;

namespace {

class BubbleFixture : public GraphicsFixture
{
protected:
  BubbleFixture()
  {
    graphics->AddBubbleControl();
    graphics->LoadFontResource("Roboto-Regular", "Roboto-Regular.ttf");
    bubble = graphics->GetBubbleControl();
  }

  IControl& ControlAt(float left, float top, float right, float bottom)
  {
    auto* control = new IControl(IRECT(left, top, right, bottom));
    graphics->AddEditorControl(control);
    return *control;
  }

  void ShowVertical(IControl& control, const char* text)
  {
    const IRECT r = control.GetRECT();
    // The vertical anchor is the top-centre of the control, and the last argument is the smallest
    // content box.
    graphics->ShowBubbleAt(&control, (r.L + r.R) * 0.5f, r.T, text, EDirection::Vertical, IRECT(0, 0, 50, 20));
  }

  void ShowHorizontal(IControl& control, const char* text)
  {
    const IRECT r = control.GetRECT();
    // The horizontal anchor is the middle of the control's right edge.
    graphics->ShowBubbleAt(&control, r.R, (r.T + r.B) * 0.5f, text, EDirection::Horizontal, IRECT(0, 0, 50, 20));
  }

  IBubbleControl* bubble = nullptr;
};

} // namespace

TEST_F(BubbleFixture, UsesTheDefaultStyle)
{
  EXPECT_EQ(bubble->GetTextStyle().mFont, "Roboto-Regular");
  EXPECT_EQ(bubble->GetRoundness(), 5.0f);
  EXPECT_EQ(bubble->GetFillColor(), DEFAULT_BUBBLE_FILL);
  EXPECT_EQ(bubble->GetFrameColor(), DEFAULT_BUBBLE_FRAME);
  EXPECT_FALSE(bubble->IsShown());
}

TEST_F(BubbleFixture, VerticalSitsAboveTheAnchorCentredOnIt)
{
  IControl& knob = ControlAt(244, 27, 338, 121);
  ShowVertical(knob, "5.0");
  ASSERT_TRUE(bubble->IsShown());
  const IRECT content = bubble->GetContentRECT();
  EXPECT_FLOAT_EQ(content.W(), 50.0f) << "a small text still gets 50 x 20";
  EXPECT_FLOAT_EQ(content.H(), 20.0f);
  // The knob spans 244 to 338, so its centre and the arrow tip are at 291.
  EXPECT_FLOAT_EQ(content.MW(), 291.0f);
  EXPECT_LE(content.B, 27.0f - IBubbleControl::kArrowSize);
  EXPECT_GE(content.T, 0.0f);
  EXPECT_EQ(bubble->GetArrowTipX(), 291.0f);
  EXPECT_EQ(bubble->GetArrowTipY(), 27.0f);
}

TEST_F(BubbleFixture, WideTextWidensTheContentAndTheHeightStaysAtLeast20)
{
  IControl& toggle = ControlAt(448, 295, 576, 310);
  ShowVertical(toggle, "Oversampling Off");
  const IRECT content = bubble->GetContentRECT();
  const float textWidth = graphics->MeasureText(bubble->GetTextStyle(), "Oversampling Off").W();
  EXPECT_GT(textWidth, 50.0f);
  EXPECT_FLOAT_EQ(content.W(), textWidth);
  EXPECT_FLOAT_EQ(content.H(), 20.0f);
  // The centre is (448 + 576) / 2 = 512. The width follows the measured text, because that text is
  // wider than 50.
  EXPECT_FLOAT_EQ(content.MW(), 512.0f);
  EXPECT_EQ(bubble->GetText(), "Oversampling Off");
}

TEST_F(BubbleFixture, GoesToTheOtherSideWhenThereIsNoRoom)
{
  IControl& nearTop = ControlAt(100, 10, 150, 60);
  ShowVertical(nearTop, "1.0");
  // Only 10 points lie above this control, too few for a 20-high box plus arrow, so the bubble
  // goes below its bottom at 60.
  EXPECT_GE(bubble->GetContentRECT().T, 60.0f + IBubbleControl::kArrowSize);
  EXPECT_EQ(bubble->GetArrowTipY(), 60.0f);

  IControl& middle = ControlAt(500, 300, 550, 350);
  ShowHorizontal(middle, "1.0");
  EXPECT_GE(bubble->GetContentRECT().L, 550.0f + IBubbleControl::kArrowSize);
  // The box stays vertically centred on the anchor, at (300 + 350) / 2 = 325.
  EXPECT_FLOAT_EQ(bubble->GetContentRECT().MH(), 325.0f);

  IControl& nearRight = ControlAt(960, 300, 1010, 350);
  ShowHorizontal(nearRight, "1.0");
  // Only 14 points lie right of 1010 in the editor's width, so the bubble flips to the left with
  // its tip at the left edge.
  EXPECT_LE(bubble->GetContentRECT().R, 960.0f - IBubbleControl::kArrowSize);
  EXPECT_EQ(bubble->GetArrowTipX(), 960.0f);
}

TEST_F(BubbleFixture, KeepsItsOwnCopyOfTheText)
{
  IControl& knob = ControlAt(244, 27, 338, 121);
  {
    std::string text = "7.5";
    ShowVertical(knob, text.c_str());
    // The caller's buffer changes after the show; the bubble must still hold "7.5".
    text = "overwritten";
  }
  EXPECT_EQ(bubble->GetText(), "7.5");
}
