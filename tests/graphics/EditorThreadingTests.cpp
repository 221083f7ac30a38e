#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/graphics/IBKnobControl.h"
#include "platform/graphics/IBSwitchControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/os/ModuleHandle.h"
#include "tests/graphics/TestEditorLayout.h"
#include "tests/graphics/TestPlugin.h"

using namespace iplug;

namespace {

// The plug-in side as the audio thread drives it: the link step writes values
// and asks the editor to show them, block after block.
void RunAudioThread(TestPlugin& plugin, std::atomic<bool>& stop)
{
  int block = 0;
  while (!stop.load())
  {
    plugin.WriteParamValue(TestPlugin::kGain, (block % 100) * 0.1);
    plugin.WriteParamValue(TestPlugin::kChoice, block % 4);
    plugin.PushParamValuesToEditor();
    ++block;
  }
}

// Small images only: the instrumented build decodes slowly.
void BuildSmallLayout(IGraphics* graphics)
{
  graphics->AddCornerResizer(EUIResizerMode::Scale, false, COLOR_BLACK, COLOR_BLACK, COLOR_BLACK, 20);
  graphics->AddBubbleControl();
  const IBitmap strip = graphics->LoadFramedBitmap("SWD.png", 2, false, 0);
  const int params[] = {TestPlugin::kGain, TestPlugin::kChoice, TestPlugin::kGain};
  for (int i = 0; i < 3; ++i)
  {
    IControl* knob = graphics->AddEditorControl(new IBKnobControl(100.0f * i, 100, strip, params[i]));
    graphics->SetControlAction(knob, ShowTestBubble);
  }
  graphics->AddEditorControl(new IBSwitchControl(500, 100, strip, TestPlugin::kInOut));
}

class EditorThreadingFixture : public ::testing::Test
{
protected:
  EditorThreadingFixture()
  {
    plugin.mMakeGraphicsFunc = [this]() -> IGraphics* {
      auto* graphics = new IGraphics(plugin, 1024, 638, 60, 1.0f);
      graphics->SetModuleHandle(GetPluginModuleHandle());
      return graphics;
    };
    plugin.mLayoutFunc = BuildSmallLayout;
  }

  TestPlugin plugin;
};

} // namespace

TEST_F(EditorThreadingFixture, ValuesPushedFromTheAudioThreadWhileTheEditorOpensAndCloses)
{
  std::atomic<bool> stop{false};
  std::thread audio(RunAudioThread, std::ref(plugin), std::ref(stop));
  for (int opening = 0; opening < 20; ++opening)
  {
    plugin.OpenWindow(nullptr);
    IGraphics* graphics = plugin.GetUI();
    ASSERT_NE(graphics, nullptr);
    for (int frame = 0; frame < 20; ++frame)
    {
      plugin.OnEditorTimer();
      IControl* knob = graphics->GetControl(0);
      graphics->OnMouseDown(knob->GetRECT().MW(), knob->GetRECT().MH(), {});
      graphics->OnMouseDrag(knob->GetRECT().MW(), knob->GetRECT().MH() - 1, 0, -1, {});
      graphics->OnMouseUp(knob->GetRECT().MW(), knob->GetRECT().MH() - 1, {});
    }
    plugin.CloseWindow();
    plugin.OnEditorTimer();
  }
  stop.store(true);
  audio.join();
}

TEST_F(EditorThreadingFixture, SizeAskedForAndReadOnAHostThreadWhileTheEditorOpensAndCloses)
{
  std::atomic<bool> stop{false};
  std::thread host([this, &stop] {
    int width, height;
    float scale;
    for (int i = 0; !stop.load(); ++i)
    {
      plugin.ResizeGraphics(1024, 638, i % 2 ? 1.5f : 1.0f);
      plugin.GetOpenEditorSize(width, height, scale);
    }
  });
  for (int opening = 0; opening < 20; ++opening)
  {
    plugin.OpenWindow(nullptr);
    for (int frame = 0; frame < 20; ++frame)
      plugin.OnEditorTimer();
    plugin.CloseWindow();
  }
  stop.store(true);
  host.join();
  const float remembered = plugin.GetRememberedEditorSize().scale;
  EXPECT_TRUE(remembered == 1.0f || remembered == 1.5f);
}
