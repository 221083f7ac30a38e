/*
 * Drives knob and switch controls through IGraphics mouse and wheel events and checks values,
 * shown frames and the host-notification log of the test plugin. Drag distances are chosen from
 * frame height times gearing, which sets the points a full sweep takes. A second fixture builds
 * the whole test layout to check the order of a user edit and that pushes from the plugin side
 * move controls without running actions. It also checks that pushes leave alone a control being
 * dragged, and when the bubble appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/IBKnobControl.h"
#include "platform/graphics/IBSwitchControl.h"
#include "tests/graphics/GraphicsFixture.h"
#include "tests/graphics/TestEditorLayout.h"

using namespace iplug;

namespace {

IMouseMod Fine()
{
  IMouseMod mod;
  // The C modifier is what the knob treats as fine adjust.
  mod.C = true;
  return mod;
}

// A drag of the given total distance upwards, one point per mouse event.
void DragUp(IGraphics& graphics, IControl& control, int points, const IMouseMod& mod = {})
{
  // Each drag starts at the control's centre. A count of zero gives a press and release with no
  // movement.
  const float x = control.GetRECT().MW();
  float y = control.GetRECT().MH();
  graphics.OnMouseDown(x, y, mod);
  for (int i = 0; i < points; ++i)
  {
    y -= 1.0f;
    graphics.OnMouseDrag(x, y, 0.0f, -1.0f, mod);
  }
  graphics.OnMouseUp(x, y, mod);
}

class ControlFixture : public GraphicsFixture
{
protected:
  // The default position is the one LayoutFixture's first knob uses in other tests.
  IBKnobControl& AddKnob(const char* bitmap, int frames, int paramIdx, double gearing, float x = 244, float y = 27)
  {
    const IBitmap strip = graphics->LoadFramedBitmap(bitmap, frames, false, 0);
    auto* knob = new IBKnobControl(x, y, strip, paramIdx, EDirection::Vertical, gearing);
    graphics->AddEditorControl(knob);
    return *knob;
  }
};

} // namespace

TEST_F(ControlFixture, KnobSweepsItsRangeInHeightTimesGearing)
{
  // KNOB frames are 94 high, and gearing 4 makes a full sweep 94 x 4 = 376 points.
  IBKnobControl& knob = AddKnob("KNOB.png", 61, TestPlugin::kGain, 4.0);
  // 188 of 376 points gives 0.5, which shows frame 0.5 x 60 = 30 of 61.
  DragUp(*graphics, knob, 188);
  EXPECT_NEAR(knob.GetValue(), 0.5, 1e-9);
  EXPECT_EQ(knob.GetFrame(), 30);
  // Adding 187 gives 375 points in all, one short of the full sweep.
  DragUp(*graphics, knob, 187);
  EXPECT_LT(knob.GetValue(), 1.0);
  DragUp(*graphics, knob, 1);
  EXPECT_NEAR(knob.GetValue(), 1.0, 1e-9);
  EXPECT_EQ(knob.GetFrame(), 60);
  EXPECT_NEAR(plugin.ReadParamValue(TestPlugin::kGain), 10.0, 1e-9);

  knob.SetValue(0.0);
  // Fine adjust covers only a tenth of the range in the same 376 points.
  DragUp(*graphics, knob, 376, Fine());
  EXPECT_NEAR(knob.GetValue(), 0.1, 1e-9) << "fine adjust is ten times finer";
}

TEST_F(ControlFixture, KnobClampsAndDownwardsLowers)
{
  IBKnobControl& knob = AddKnob("KNOB.png", 61, TestPlugin::kGain, 4.0);
  knob.SetValue(0.25);
  graphics->OnMouseDown(290, 70, {});
  // Moving 47 points down lowers the value by 47 / 376 = 0.125, from 0.25 to 0.125.
  graphics->OnMouseDrag(290, 117, 0, 47, {});
  EXPECT_NEAR(knob.GetValue(), 0.125, 1e-12);
  // A drag far past the range clamps the value at 0 rather than going negative.
  graphics->OnMouseDrag(290, 600, 0, 1000, {});
  EXPECT_EQ(knob.GetValue(), 0.0);
  graphics->OnMouseUp(290, 600, {});
}

TEST_F(ControlFixture, SelectorShowsTheNearestFrameAndSweepsIn186Points)
{
  // LF frames are 93 high, and gearing 2 makes a full sweep 186 points across 4 frames.
  IBKnobControl& selector = AddKnob("LF.png", 4, TestPlugin::kChoice, 2.0, 315, 170);
  // 31 / 186 x 3 is exactly 0.5, which still shows frame 0.
  DragUp(*graphics, selector, 31);
  EXPECT_EQ(selector.GetFrame(), 0);
  DragUp(*graphics, selector, 1);
  EXPECT_EQ(selector.GetFrame(), 1) << "32 of 186 points is past half of the first step";
  EXPECT_EQ(plugin.ReadParamValue(TestPlugin::kChoice), 1.0);
  // 32 + 154 = 186 points in all, which reaches the top and the last frame.
  DragUp(*graphics, selector, 154);
  EXPECT_NEAR(selector.GetValue(), 1.0, 1e-9);
  EXPECT_EQ(selector.GetFrame(), 3);
}

TEST_F(ControlFixture, WheelTurnsAKnobAsOneEdit)
{
  IBKnobControl& knob = AddKnob("KNOB.png", 61, TestPlugin::kGain, 4.0);
  graphics->OnMouseWheel(290, 70, {}, 2.0f);
  // Two wheel steps move the value by 2 x kWheelStep over the knob's 94-point height times gearing
  // 4.
  EXPECT_NEAR(knob.GetValue(), 2.0 * IBKnobControl::kWheelStep / 94.0 / 4.0, 1e-12);
  // The whole wheel turn is bracketed as one begin/end gesture on parameter 0.
  EXPECT_EQ(plugin.log, (std::vector<std::string>{"begin 0", "inform 0", "change 0 ui", "end 0"}));
}

TEST_F(ControlFixture, SwitchAdvancesOneFramePerClickAndWraps)
{
  const IBitmap two = graphics->LoadFramedBitmap("SWD.png", 2, false, 0);
  const IBitmap three = graphics->LoadFramedBitmap("HA.png", 3, false, 0);
  auto* toggle = new IBSwitchControl(205, 190, two, TestPlugin::kLink);
  auto* cycle = new IBSwitchControl(832, 39, three, TestPlugin::kAttenFreq);
  graphics->AddEditorControl(toggle);
  graphics->AddEditorControl(cycle);

  std::vector<int> toggleFrames, cycleFrames;
  for (int click = 0; click < 4; ++click)
  {
    graphics->OnMouseDown(210, 200, {});
    graphics->OnMouseUp(210, 200, {});
    toggleFrames.push_back(toggle->GetFrame());
    graphics->OnMouseDown(840, 50, {});
    graphics->OnMouseUp(840, 50, {});
    cycleFrames.push_back(cycle->GetFrame());
  }
  // The two-frame switch toggles, and the three-frame one steps 1, 2, 0 and back to 1. The
  // parameters end at the last frame shown.
  EXPECT_EQ(toggleFrames, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(cycleFrames, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(plugin.ReadParamValue(TestPlugin::kLink), 0.0);
  EXPECT_EQ(plugin.ReadParamValue(TestPlugin::kAttenFreq), 1.0);
}

class LayoutFixture : public GraphicsFixture
{
protected:
  // The layout is built by opening the window. The action counter and log are reset afterwards, so
  // each test sees only its own events.
  LayoutFixture()
  {
    plugin.mLayoutFunc = BuildTestLayout;
    graphics->OpenWindow(nullptr);
    gTestActions = 0;
    plugin.log.clear();
  }

  // Rows count from control 1; control 0 is skipped.
  IControl& Control(int row) { return *graphics->GetControl(row + 1); }
};

TEST_F(LayoutFixture, UserChangeInformsHostThenHandlerThenTwinsThenAction)
{
  // The action lambda has no captures, so it reaches the log and plugin only through these
  // statics.
  static std::vector<std::string>* log = nullptr;
  static TestPlugin* seen = nullptr;
  log = &plugin.log;
  seen = &plugin;
  IControl& lamp = Control(7);
  IControl& inOut = Control(5);
  lamp.SetActionFunction([](IControl* control) {
    log->push_back("action " + std::to_string(control->GetParamIdx()) + " value " +
                   std::to_string(static_cast<int>(seen->ReadParamValue(TestPlugin::kInOut))));
  });
  ASSERT_EQ(inOut.GetValue(), 1.0);

  graphics->OnMouseDown(lamp.GetRECT().MW(), lamp.GetRECT().MH(), {});
  graphics->OnMouseUp(lamp.GetRECT().MW(), lamp.GetRECT().MH(), {});
  // Order: begin, host informed, then the change. Next, the action, which already reads parameter
  // 2 as 0, and last the end of the gesture.
  EXPECT_EQ(plugin.log, (std::vector<std::string>{"begin 2", "inform 2", "change 2 ui", "action 2 value 0", "end 2"}));
  // The in/out switch shares parameter 2 with the lamp, so it follows the lamp's change.
  EXPECT_EQ(inOut.GetValue(), 0.0) << "the in/out switch shows the lamp's change";
}

TEST_F(LayoutFixture, PluginSideValuesMoveControlsAndRunNoAction)
{
  plugin.WriteParamValue(TestPlugin::kGain, 5.0);
  plugin.WriteParamValue(TestPlugin::kChoice, 2.0);
  plugin.WriteParamValue(TestPlugin::kInOut, 0.0);
  plugin.PushParamValuesToEditor();
  graphics->ProcessFrame();
  // A gain of 5.0 maps to a normalized 0.5, and choice 2 shows frame 2.
  EXPECT_EQ(Control(0).GetValue(), 0.5);
  EXPECT_EQ(static_cast<IBitmapControl&>(Control(2)).GetFrame(), 2);
  EXPECT_EQ(Control(5).GetValue(), 0.0);
  EXPECT_EQ(Control(7).GetValue(), 0.0);
  EXPECT_EQ(gTestActions, 0);
  EXPECT_FALSE(graphics->GetBubbleControl()->IsShown());
  // Values from the plugin side run no action, show no bubble and send nothing to the host.
  EXPECT_TRUE(plugin.log.empty());
}

TEST_F(LayoutFixture, ControlUnderTheMouseKeepsItsOwnValueWhileValuesArePushed)
{
  IControl& selector = Control(2);
  graphics->OnMouseDown(selector.GetRECT().MW(), selector.GetRECT().MH(), {});
  for (int i = 0; i < 40; ++i)
  {
    graphics->OnMouseDrag(selector.GetRECT().MW(), 0, 0, -1, {});
    plugin.PushParamValuesToEditor();
    graphics->ProcessFrame();
  }
  graphics->OnMouseUp(selector.GetRECT().MW(), 0, {});
  // The pushes every frame did not override the dragged selector: 40 points of 186 are kept. This
  // maps to choice 40 / 186 x 3 ≈ 0.65, rounded to 1.
  EXPECT_NEAR(selector.GetValue(), 40.0 / 186.0, 1e-9);
  EXPECT_EQ(plugin.ReadParamValue(TestPlugin::kChoice), 1.0);
}

TEST_F(LayoutFixture, KnobsAndSwitchesShowTheBubbleOnlyWhenTheValueChanges)
{
  IControl& knob = Control(0);
  DragUp(*graphics, knob, 0);
  EXPECT_EQ(gTestActions, 0) << "a click without movement changes nothing";
  graphics->OnMouseDown(knob.GetRECT().MW(), 70, {});
  // A downward move at the knob's lowest value changes nothing, so no action runs.
  graphics->OnMouseDrag(knob.GetRECT().MW(), 69, 0, 47, {});
  EXPECT_EQ(gTestActions, 0) << "already at its lowest";
  // Moving 188 points up changes the value, which runs the action once and shows the bubble with
  // "5.0".
  graphics->OnMouseDrag(knob.GetRECT().MW(), 69, 0, -188, {});
  EXPECT_EQ(gTestActions, 1);
  graphics->OnMouseUp(knob.GetRECT().MW(), 69, {});
  EXPECT_EQ(gTestActions, 1) << "releasing runs no action";
  EXPECT_TRUE(graphics->GetBubbleControl()->IsShown());
  EXPECT_EQ(graphics->GetBubbleControl()->GetText(), "5.0");
}

TEST_F(LayoutFixture, MultiTouchStaysOffWithoutTouchInput)
{
  EXPECT_FALSE(graphics->MultiTouchEnabled());
  EXPECT_TRUE(graphics->MouseOverAllowed());
}
