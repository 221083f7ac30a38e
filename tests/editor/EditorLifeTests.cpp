/*
 * Follows an open editor through host changes, restores, clicks, resizes and closing. Host-set
 * values, restored chunks and link steps reach the controls on the next Frame without showing the
 * value bubble. A state chunk's width, height and scale prefix is written, read, remembered across
 * closing, and applied only when the editor can have that size. Test chunks are built as that
 * 12-byte prefix followed by SerializeParams.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>

#include "platform/toolkit/IByteChunk.h"
#include "tests/editor/EditorFixture.h"

using namespace iplug;

namespace {

struct Prefix
{
  int32_t width;
  int32_t height;
  float scale;
};

// Each Get returns the position after what it read, so the three fields are read back to back.
Prefix ReadPrefix(const IByteChunk& chunk)
{
  Prefix prefix{};
  int pos = chunk.Get(&prefix.width, 0);
  pos = chunk.Get(&prefix.height, pos);
  chunk.Get(&prefix.scale, pos);
  return prefix;
}

// A whole state chunk with the given prefix and the instance's current values.
IByteChunk StateWith(const Tavrel& plugin, Prefix prefix)
{
  IByteChunk chunk;
  chunk.Put(&prefix.width);
  chunk.Put(&prefix.height);
  chunk.Put(&prefix.scale);
  plugin.SerializeParams(chunk);
  return chunk;
}

} // namespace

TEST_F(EditorFixture, EveryControlShowsTheCurrentValuesOnceOpen)
{
  SetFromHost(kLmHighBoost, 7.5);
  SetFromHost(kRsHighFreq, 4.0);
  SetFromHost(kLmBypass, kChannelOut);
  Open();
  for (int row = 0; row < 25; ++row)
  {
    const ExpectedControl& expected = kExpectedControls[row];
    EXPECT_EQ(Control(row).GetValue(), plugin.GetParam(expected.param)->GetNormalized()) << "row " << row + 1;
  }
  // Row 4 shows L/M High Boost, so the plain value 7.5 appears as normalized 0.75.
  EXPECT_EQ(Control(4).GetValue(), 0.75);
  EXPECT_FALSE(Bubble().IsShown());
}

TEST_F(EditorFixture, HostRestoreAndLinkStepMoveTheControlsWithoutTheBubble)
{
  Open();
  SetFromHost(kLmHighBoost, 2.0);
  // A host change reaches the controls only on the editor's next frame.
  Frame();
  EXPECT_EQ(Control(4).GetValue(), 0.2) << "host";

  Tavrel other{InstanceInfo{}};
  other.WriteParamValue(kRsHighAtten, 6.0);
  other.WriteParamValue(kOversampling, kOversamplingOn);
  // A zero prefix is not a size the editor can have, so only the other instance's values take
  // effect.
  plugin.ReadStateChunk(StateWith(other, {0, 0, 0.0f}), 0);
  Frame();
  EXPECT_EQ(Control(7).GetValue(), 0.6) << "restore";
  // Row 24 shows oversampling, which the restore turned on.
  EXPECT_EQ(Control(24).GetValue(), 1.0) << "restore";

  SetFromHost(kLmHighBoost, 3.0);
  SetFromHost(kLink, kLinkOn);
  Frame();
  double* none[2] = {nullptr, nullptr};
  // A block with no buffers and 0 frames is still enough to run the link step. The copy reaches
  // row 5 on the frame after it.
  plugin.ProcessHostBlock(none, 2, none, 2, 0);
  Frame();
  EXPECT_EQ(Control(5).GetValue(), 0.3) << "link step copies L/M High Boost to R/S";
  EXPECT_FALSE(Bubble().IsShown());
}

TEST_F(EditorFixture, LampAndInOutSwitchOfAChannelShowEveryChangeOfItsParameter)
{
  struct Channel
  {
    int param;
    int switchRow;
    int lampRow;
  };
  Open();
  // In each channel, the switch row and the lamp row share one bypass parameter, so a click on
  // either moves both.
  for (const Channel& channel : {Channel{kLmBypass, 18, 22}, Channel{kRsBypass, 19, 23}})
  {
    SCOPED_TRACE(channel.param);
    ASSERT_EQ(plugin.ReadParamValue(channel.param), 1.0);
    Click(Control(channel.lampRow));
    EXPECT_EQ(plugin.ReadParamValue(channel.param), 0.0);
    EXPECT_EQ(Control(channel.switchRow).GetValue(), 0.0);
    Click(Control(channel.switchRow));
    EXPECT_EQ(plugin.ReadParamValue(channel.param), 1.0);
    EXPECT_EQ(Control(channel.lampRow).GetValue(), 1.0);
    SetFromHost(channel.param, 0.0);
    Frame();
    EXPECT_EQ(Control(channel.switchRow).GetValue(), 0.0);
    EXPECT_EQ(Control(channel.lampRow).GetValue(), 0.0);
  }
}

TEST_F(EditorFixture, ReopeningRebuildsEveryControlAtTheScaleChosenWithTheHandle)
{
  IGraphics& first = Open();
  const IRECT handle = first.GetCornerResizer()->GetRECT();
  // At scale 1 points are pixels: the corner moved by half the editor is scale 1.5.
  first.OnMouseDown(handle.MW(), handle.MH(), {});
  first.OnMouseDrag(handle.MW() + 512, handle.MH() + 319, 512, 319, {});
  first.OnMouseUp(handle.MW() + 512, handle.MH() + 319, {});
  ASSERT_EQ(first.GetDrawScale(), 1.5f);
  plugin.CloseWindow();
  EXPECT_EQ(plugin.GetUI(), nullptr);
  EXPECT_EQ(plugin.GetRememberedEditorSize().width, 1024);
  EXPECT_EQ(plugin.GetRememberedEditorSize().height, 638);
  EXPECT_EQ(plugin.GetRememberedEditorSize().scale, 1.5f);

  SetFromHost(kRsLowAtten, 2.5);
  IGraphics& second = Open();
  EXPECT_EQ(graphicsMade, 2);
  EXPECT_EQ(layoutsRun, 2);
  // The layout wrapper records the scale, so a value of 1.5 shows the scale was set before the
  // layout ran.
  EXPECT_EQ(scaleAtLayout, 1.5f) << "applied before the layout";
  EXPECT_EQ(second.GetDrawScale(), 1.5f);
  EXPECT_EQ(second.NControls(), 26);
  EXPECT_EQ(Control(3).GetValue(), plugin.GetParam(kRsLowAtten)->GetNormalized());
  // In points, the handle has the same rectangle at scale 1.5 as at scale 1.
  EXPECT_EQ(second.GetCornerResizer()->GetRECT(), IRECT(1005, 619, 1023, 637));
}

// Only a size the editor can have resizes it; the size it closes at is remembered.
TEST_F(EditorFixture, RestoreResizesTheOpenEditorOnlyToASizeItCanHave)
{
  struct Case
  {
    Prefix prefix;
    float scale;
  };
  // Only 1024 × 638 at 2.0 is accepted. Zero scale, zero width, all zeros, oversized, NaN and 3.0
  // each leave the editor at scale 1.0.
  const Case cases[] = {{{1024, 638, 2.0f}, 2.0f},       {{1024, 638, 0.0f}, 1.0f},
                        {{0, 638, 1.5f}, 1.0f},          {{0, 0, 0.0f}, 1.0f},
                        {{100000, 100000, 1.5f}, 1.0f},  {{1024, 638, NAN}, 1.0f},
                        {{1024, 638, 3.0f}, 1.0f}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.prefix.scale);
    IGraphics& graphics = Open();
    // Resets to scale 1 on each pass, so a previous case's 2.0 cannot carry over.
    plugin.ResizeGraphics(1024, 638, 1.0f);
    // ReadStateChunk returns 196, the 12 bytes of prefix plus 184 of parameter values.
    EXPECT_EQ(plugin.ReadStateChunk(StateWith(plugin, c.prefix), 0), 196);
    EXPECT_EQ(graphics.Width(), 1024);
    EXPECT_EQ(graphics.GetDrawScale(), c.scale);
    plugin.CloseWindow();
    // The scale remembered at closing is the one applied, not the one in the chunk.
    EXPECT_EQ(plugin.GetRememberedEditorSize().scale, c.scale);
  }
}

TEST_F(EditorFixture, RestoreOnAHostThreadResizesOnTheEditorsNextFrame)
{
  IGraphics& graphics = Open();
  const IByteChunk state = StateWith(plugin, {1024, 638, 2.0f});
  std::thread host([&] { plugin.ReadStateChunk(state, 0); });
  // Joined before the checks, so the restore has fully finished on the other thread.
  host.join();
  EXPECT_EQ(graphics.GetDrawScale(), 1.0f) << "the host's thread leaves the editor alone";
  Frame();
  // The pending size is applied by the editor's next frame.
  EXPECT_EQ(graphics.GetDrawScale(), 2.0f);
}

TEST_F(EditorFixture, StateWrittenWithTheEditorOpenBeginsWithItsSize)
{
  Open();
  plugin.ResizeGraphics(1024, 638, 1.5f);
  IByteChunk fromEditorThread, fromHostThread;
  plugin.WriteStateChunk(fromEditorThread);
  std::thread host([&] { plugin.WriteStateChunk(fromHostThread); });
  host.join();
  // Both threads must write the same prefix while the editor is open.
  for (const IByteChunk* chunk : {&fromEditorThread, &fromHostThread})
  {
    const Prefix prefix = ReadPrefix(*chunk);
    EXPECT_EQ(prefix.width, 1024);
    EXPECT_EQ(prefix.height, 638);
    EXPECT_EQ(prefix.scale, 1.5f);
  }
  plugin.CloseWindow();
  IByteChunk closed;
  plugin.WriteStateChunk(closed);
  // After closing, the remembered scale still heads the written state.
  EXPECT_EQ(ReadPrefix(closed).scale, 1.5f);
}
