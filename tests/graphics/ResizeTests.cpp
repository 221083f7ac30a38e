/*
 * Tests the corner resize handle, resizing by scale within the editor's limits, and how the
 * plug-in opens, closes, reopens and restores its editor. GraphicsFixture supplies `plugin` and
 * `graphics`. ResizeFixture installs a layout that counts its runs, opens the window, then zeroes
 * `plugin.resizes` so each test counts only its own resizes. EditorLifeFixture instead gives the
 * plug-in a make function that builds a new IGraphics on each call. It also records the draw scale
 * seen when the layout runs, so tests can check that a remembered or restored scale is in place
 * before the layout builds anything.
 */
#include <gtest/gtest.h>

#include <thread>

#include "tests/graphics/GraphicsFixture.h"
#include "tests/graphics/TestEditorLayout.h"

using namespace iplug;

TEST_F(GraphicsFixture, CornerHandleSitsInTheCornerAndOnlyTheFirstIsKept)
{
  graphics->AddCornerResizer(EUIResizerMode::Scale, false, IColor(10, 0, 0, 0), IColor(255, 0, 0, 0),
                             IColor(255, 0, 0, 0), 20);
  // A second handle with other colours and size must be ignored; the rectangle and colour checks
  // below show that the first one stayed.
  graphics->AddCornerResizer(EUIResizerMode::Scale, true, IColor(1, 2, 3, 4), IColor(1, 2, 3, 4), IColor(1, 2, 3, 4),
                             40);
  ICornerResizerControl* handle = graphics->GetCornerResizer();
  ASSERT_NE(handle, nullptr);
  // The 1024 by 638 editor puts the handle's bottom-right corner at 1023, 637, one point inside
  // its own corner.
  EXPECT_EQ(handle->GetRECT(), IRECT(1005, 619, 1023, 637));
  EXPECT_EQ(handle->GetCurrentColor(), IColor(10, 0, 0, 0));
  EXPECT_EQ(graphics->NControls(), 0) << "the handle is held apart";
}

class ResizeFixture : public GraphicsFixture
{
protected:
  ResizeFixture()
  {
    // Counts layout runs, so a test can show that resizing by scale does not rebuild the controls.
    plugin.mLayoutFunc = [this](IGraphics* g) {
      ++layouts;
      BuildTestLayout(g);
    };
    graphics->OpenWindow(nullptr);
    // Opening the window already reports a size to the plug-in, so the count restarts here.
    plugin.resizes = 0;
  }

  void DragHandleBy(float dx, float dy)
  {
    const IRECT r = graphics->GetCornerResizer()->GetRECT();
    const float scale = graphics->GetDrawScale();
    graphics->OnMouseDown(r.MW(), r.MH(), {});
    // Later events come in points of the window as it is by then.
    const float x = (r.MW() * scale + dx) / scale;
    const float y = (r.MH() * scale + dy) / scale;
    // The delta is measured from the press point, the handle's centre.
    graphics->OnMouseDrag(x, y, x - r.MW(), y - r.MH(), {});
    graphics->OnMouseUp(x, y, {});
  }

  int layouts = 0;
};

TEST_F(ResizeFixture, HandleDragChangesOnlyTheScaleWithinItsLimits)
{
  // Grows the window by 512 by 319 pixels, half the editor's size. Only the scale changes, so
  // Width and Height stay in points and the handle keeps its place.
  DragHandleBy(512, 319);
  EXPECT_FLOAT_EQ(graphics->GetDrawScale(), 1.5f);
  EXPECT_EQ(graphics->Width(), 1024);
  EXPECT_EQ(graphics->Height(), 638);
  EXPECT_EQ(graphics->GetCornerResizer()->GetRECT(), IRECT(1005, 619, 1023, 637));

  // Drags far beyond either limit stop at scale 2 and at 0.5.
  DragHandleBy(5000, 5000);
  EXPECT_EQ(graphics->GetDrawScale(), 2.0f);
  DragHandleBy(-5000, -5000);
  EXPECT_EQ(graphics->GetDrawScale(), 0.5f);
  // At scale 0.5 the pixel size is 1024 × 0.5 = 512 by 638 × 0.5 = 319.
  EXPECT_EQ(graphics->PixelWidth(graphics->GetDrawScale()), 512);
  EXPECT_EQ(graphics->PixelHeight(graphics->GetDrawScale()), 319);
  EXPECT_EQ(layouts, 1) << "the layout runs once per opening";
  EXPECT_EQ(graphics->NControls(), 10);
}

TEST_F(ResizeFixture, ResizeClampsToTheEditorLimitsAndIgnoresNoChange)
{
  // Asks for the size and scale the editor already has, so no resize reaches the plug-in.
  graphics->ResizeGraphics(1024, 638, 1.0f);
  EXPECT_EQ(plugin.resizes, 0);
  // The width of 4000 clamps to 2048, twice 1024. The height of 100 rises to 319, half of 638.
  // Scale 3 falls to 2. The handle follows to the new corner at 2047, 318.
  graphics->ResizeGraphics(4000, 100, 3.0f);
  EXPECT_EQ(graphics->Width(), 2048);
  EXPECT_EQ(graphics->Height(), 319);
  EXPECT_EQ(graphics->GetDrawScale(), 2.0f);
  EXPECT_EQ(graphics->GetCornerResizer()->GetRECT(), IRECT(2029, 300, 2047, 318));
  EXPECT_EQ(plugin.resizes, 1);
  // 5000 clamps to 2048, 10 to 319 and 2.5 to 2.0, which is the current state, so nothing is
  // reported.
  graphics->ResizeGraphics(5000, 10, 2.5f);
  EXPECT_EQ(plugin.resizes, 1) << "clamped to what it already is";
  graphics->ResizeGraphics(1024, 638, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(graphics->GetDrawScale(), 2.0f) << "a scale that is no number keeps the scale";
}

class EditorLifeFixture : public ::testing::Test
{
protected:
  EditorLifeFixture()
  {
    // Counts each call and ties the new graphics object to the plug-in module, so its images and
    // font can be found.
    plugin.mMakeGraphicsFunc = [this]() -> IGraphics* {
      ++made;
      auto* g = new IGraphics(plugin, 1024, 638, 60, 1.0f);
      g->SetModuleHandle(GetPluginModuleHandle());
      return g;
    };
    plugin.mLayoutFunc = [this](IGraphics* g) {
      scaleAtLayout = g->GetDrawScale();
      BuildTestLayout(g);
    };
  }

  TestPlugin plugin;
  int made = 0;
  float scaleAtLayout = 0.0f;
};

TEST_F(EditorLifeFixture, OpenCloseRemembersTheScaleAndReopensWithIt)
{
  int width, height;
  float scale;
  EXPECT_FALSE(plugin.GetOpenEditorSize(width, height, scale));
  // Gain spans 0 to 10, so 5.0 shows on its control as the normalised value 0.5.
  plugin.WriteParamValue(TestPlugin::kGain, 5.0);
  plugin.OpenWindow(nullptr);
  ASSERT_NE(plugin.GetUI(), nullptr);
  EXPECT_EQ(plugin.GetUI()->GetControl(1)->GetValue(), 0.5) << "the values are pushed after the layout";
  ASSERT_TRUE(plugin.GetOpenEditorSize(width, height, scale));
  EXPECT_EQ(scale, 1.0f);

  // This scale, set while open, is what the plug-in remembers when the window closes.
  plugin.ResizeGraphics(1024, 638, 1.5f);
  plugin.CloseWindow();
  EXPECT_EQ(plugin.GetUI(), nullptr);
  EXPECT_FALSE(plugin.GetOpenEditorSize(width, height, scale));
  EXPECT_EQ(plugin.GetRememberedEditorSize().width, 1024);
  EXPECT_EQ(plugin.GetRememberedEditorSize().height, 638);
  EXPECT_EQ(plugin.GetRememberedEditorSize().scale, 1.5f);

  plugin.OpenWindow(nullptr);
  EXPECT_EQ(made, 2) << "every opening makes a new graphics object";
  EXPECT_EQ(scaleAtLayout, 1.5f) << "applied before the layout runs";
  EXPECT_EQ(plugin.GetUI()->NControls(), 10);
}

TEST_F(EditorLifeFixture, RestoredSizeWithAZeroIsNeitherRememberedNorApplied)
{
  IByteChunk chunk;
  const int width = 1024, height = 638;
  // A stored scale of zero must be rejected.
  const float scale = 0.0f;
  chunk.Put(&width);
  chunk.Put(&height);
  chunk.Put(&scale);
  // Two ints and a float, 4 bytes each, are read from position 0, so the position returned is 12.
  EXPECT_EQ(plugin.ReadEditorState(chunk, 0), 12);
  EXPECT_EQ(plugin.GetRememberedEditorSize().width, 0);
  plugin.OpenWindow(nullptr);
  EXPECT_EQ(plugin.GetUI()->GetDrawScale(), 1.0f);
}

TEST_F(EditorLifeFixture, ResizeFromAnotherThreadWaitsForTheEditorsNextFrame)
{
  plugin.OpenWindow(nullptr);
  // A resize made on a thread other than the editor's is not applied at once; it waits for the
  // next editor timer tick.
  std::thread host([this] { plugin.ResizeGraphics(1024, 638, 2.0f); });
  host.join();
  EXPECT_EQ(plugin.GetUI()->GetDrawScale(), 1.0f);
  plugin.OnEditorTimer();
  EXPECT_EQ(plugin.GetUI()->GetDrawScale(), 2.0f);
  int width, height;
  float scale;
  ASSERT_TRUE(plugin.GetOpenEditorSize(width, height, scale));
  EXPECT_EQ(scale, 2.0f);
}

TEST_F(EditorLifeFixture, NoMakeFunctionOpensNothing)
{
  // With no make function, opening returns null and leaves no UI.
  plugin.mMakeGraphicsFunc = nullptr;
  EXPECT_EQ(plugin.OpenWindow(nullptr), nullptr);
  EXPECT_EQ(plugin.GetUI(), nullptr);
  // A make function that returns null likewise leaves no UI, and closing afterwards must be
  // harmless.
  plugin.mMakeGraphicsFunc = []() -> IGraphics* { return nullptr; };
  plugin.OpenWindow(nullptr);
  EXPECT_EQ(plugin.GetUI(), nullptr);
  plugin.CloseWindow();
}
