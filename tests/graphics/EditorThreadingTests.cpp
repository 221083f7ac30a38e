/*
 * Stresses the test plugin's editor from several threads at once. A loop opens and closes the
 * editor while another thread pushes parameter values, resizes and reads the size, or restores and
 * saves the editor state. The first two tests pass by finishing without fault. The third checks
 * every saved size against the sizes that could be current, and checks that each restored scale is
 * remembered and used by the next editor opened.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/graphics/IBKnobControl.h"
#include "platform/graphics/IBSwitchControl.h"
#include "platform/graphics/IGraphics.h"
#include "platform/os/ModuleHandle.h"
#include "platform/toolkit/IByteChunk.h"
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
    // Gain cycles through 0 to 9.9 and choice through 0 to 3, one step per loop, with no pause
    // between pushes.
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
    // The three knobs use the small two-frame strip and run ShowTestBubble when their value
    // changes. Gain is bound twice.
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
    // The plugin builds every editor it opens through this factory, at 1024 x 638, 60 fps and
    // scale 1. The module handle lets it find its images.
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
      // Each frame ticks the editor timer and then gives knob 0 a one-point drag, so the editor
      // reads and writes while values arrive.
      plugin.OnEditorTimer();
      IControl* knob = graphics->GetControl(0);
      graphics->OnMouseDown(knob->GetRECT().MW(), knob->GetRECT().MH(), {});
      graphics->OnMouseDrag(knob->GetRECT().MW(), knob->GetRECT().MH() - 1, 0, -1, {});
      graphics->OnMouseUp(knob->GetRECT().MW(), knob->GetRECT().MH() - 1, {});
    }
    plugin.CloseWindow();
    // This tick runs after the close, with no editor open.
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
      // Scale alternates 1.5 and 1.0 while the size is read back.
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
  // The remembered scale must be one of the two requested, never a mixture.
  EXPECT_TRUE(remembered == 1.0f || remembered == 1.5f);
}

// A host restoring and saving on its own thread (project load, autosave) while the user opens
// and closes the editor on the editor's: every save holds a whole size, and a restore that lands
// in an opening or a closing is never lost.
TEST_F(EditorThreadingFixture, RestoresAndSavesOnAHostThreadWhileTheEditorOpensAndCloses)
{
  const float scales[] = {0.75f, 1.25f, 2.0f};
  // The chunk holds width, height and scale in that order, as ReadEditorState reads them from
  // offset 0.
  const auto prefix = [](float scale) {
    IByteChunk chunk;
    const int width = 1024, height = 638;
    chunk.Put(&width);
    chunk.Put(&height);
    chunk.Put(&scale);
    return chunk;
  };
  // A save taken as the restore lands may still carry the previous round's scale, so that scale is
  // accepted too.
  float previous = 1.0f;
  for (int round = 0; round < 30; ++round)
  {
    const float scale = scales[round % 3];
    std::atomic<bool> restored{false};
    std::atomic<int> torn{0};
    std::thread host([&] {
      // The delay differs each round (round x 397 mod 2000 microseconds), so the restore lands at
      // different points of the open/close loop.
      std::this_thread::sleep_for(std::chrono::microseconds(round * 397 % 2000));
      plugin.ReadEditorState(prefix(scale), 0);
      restored.store(true);
      for (int save = 0; save < 50; ++save)
      {
        IByteChunk saved;
        plugin.WriteEditorState(saved);
        int width = 0, height = 0;
        float savedScale = 0.0f;
        // Each Get returns the next offset, so the nesting reads width, then height, then scale.
        saved.Get(&savedScale, saved.Get(&height, saved.Get(&width, 0)));
        const bool whole = width == 1024 && height == 638 && (savedScale == scale || savedScale == previous);
        // An all-zero read is accepted only in round 0.
        const bool none = width == 0 && height == 0 && savedScale == 0.0f && round == 0;
        if (!whole && !none)
          torn.fetch_add(1);
      }
    });
    // The editor thread keeps opening and closing until the restore has returned, so the restore
    // overlaps openings and closings.
    while (!restored.load())
    {
      plugin.OpenWindow(nullptr);
      plugin.OnEditorTimer();
      plugin.CloseWindow();
    }
    host.join();
    EXPECT_EQ(torn.load(), 0) << "round " << round;
    EXPECT_EQ(plugin.GetRememberedEditorSize().scale, scale) << "round " << round;
    plugin.OpenWindow(nullptr);
    // A freshly opened editor must draw at the scale just restored.
    EXPECT_EQ(plugin.GetUI()->GetDrawScale(), scale) << "round " << round;
    plugin.CloseWindow();
    previous = scale;
  }
}
