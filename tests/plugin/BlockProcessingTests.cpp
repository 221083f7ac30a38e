/*
 * Drives the equaliser plugin through host-sized blocks and checks its bit-exact output, its
 * reported latency and its engine state. The fixture supplies Set, Start, Process and Noise, and
 * each test here builds on it. Where two runs are compared, Start(48000.0) is called between them
 * and the same parameters are set again, so both runs begin from the same state. RunNoise fills
 * fresh stereo input and zeroed outputs before each block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/plugin/TavrelFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

class BlockProcessing : public TavrelFixture
{
protected:
  static constexpr int kFrames = 256;

  // The right channel is seeded with seed + 100, so the two channels never carry the same noise.
  void RunNoise(unsigned seed = 1)
  {
    left = Noise(kFrames, seed);
    right = Noise(kFrames, seed + 100);
    outLeft.assign(kFrames, 0.0);
    outRight.assign(kFrames, 0.0);
    Process(left, right, outLeft, outRight);
  }

  std::vector<double> left, right, outLeft, outRight;
};

// With linking off and both channels switched out, the output must equal the input exactly and the
// latency must be 0, whatever the other settings (here a high boost of 7).
TEST_F(BlockProcessing, BothChannelsOutPassTheInputBitForBit)
{
  Set(kLink, kLinkOff);
  Set(kLmBypass, kChannelOut);
  Set(kRsBypass, kChannelOut);
  Set(kLmHighBoost, 7);
  RunNoise();
  EXPECT_EQ(outLeft, left);
  EXPECT_EQ(outRight, right);
  EXPECT_EQ(plugin->GetLatency(), 0);
}

TEST_F(BlockProcessing, ASwitchedOutChannelIsDelayedByTheLatency)
{
  for (int oversampling : {0, 1})
  {
    SCOPED_TRACE(oversampling);
    Start(48000.0);
    Set(kLink, kLinkOff);
    Set(kRsBypass, kChannelOut);
    Set(kOversampling, oversampling);
    // A switched-out channel still passes through the dry delay. For example, with a delay of 16,
    // outRight[20] must equal right[4], and samples 0 to 15 must be 0.
    const int delay = oversampling ? 80 : 16;
    RunNoise();
    for (int i = 0; i < kFrames; ++i)
      ASSERT_EQ(outRight[i], i < delay ? 0.0 : right[i - delay]) << i;
    // The left channel stays switched in, so its output must differ from its input.
    EXPECT_NE(outLeft, left);
    EXPECT_EQ(plugin->GetLatency(), delay);
  }
}

TEST_F(BlockProcessing, MidSideMakesTheSideSwitchFollowTheMidSwitch)
{
  Set(kLink, kLinkOff);
  Set(kMidSide, kMidSideOn);
  Set(kRsBypass, kChannelOut);
  RunNoise();
  // Turning mid-side on forces the side switch back to in, both as a parameter and in the engine's
  // channelIn[1].
  EXPECT_EQ(plugin->ReadParamValue(kRsBypass), kChannelIn);
  EXPECT_EQ(plugin->Engine().settings.channelIn[1], 1);
  EXPECT_NE(outRight, right);
}

// With mid-side on and the mid switch out, both channels pass unchanged and no latency is
// reported.
TEST_F(BlockProcessing, MidSideWithTheMidSwitchOutPassesBothChannelsUndelayed)
{
  Set(kMidSide, kMidSideOn);
  Set(kLmBypass, kChannelOut);
  RunNoise();
  EXPECT_EQ(outLeft, left);
  EXPECT_EQ(outRight, right);
  EXPECT_EQ(plugin->GetLatency(), 0);
}

// kLink is not set here, so its default is what makes the Rs side follow. Each Rs entry sits at
// the Lm index + 1, and the check at 231 depends on that layout.
TEST_F(BlockProcessing, LinkingCopiesEveryLmValueEvenInAnEmptyBlock)
{
  const std::pair<int, double> lm[] = {{kLmLowBoost, 5.5}, {kLmLowAtten, 2}, {kLmHighBoost, 3}, {kLmHighAtten, 4},
                                       {kLmHighBandwidth, 1}, {kLmLowFreq, 2}, {kLmHighFreq, 5}, {kLmOutput, -6},
                                       {kLmBypass, kChannelOut}, {kLmHighAttenFreq, 0}};
  for (auto [index, value] : lm)
    Set(index, value);
  Set(kRsOutput, 9);
  plugin->TakeEditorPushRequest();

  double* none[2] = {nullptr, nullptr};
  // A zero-frame block with null buffers must still apply the link copy.
  plugin->ProcessHostBlock(none, 2, none, 2, 0);

  for (auto [index, value] : lm)
    EXPECT_EQ(plugin->ReadParamValue(index + 1), value) << index;
  const EngineSettings& s = plugin->Engine().settings;
  EXPECT_EQ(s.lowBoost[1], 5.5);
  EXPECT_EQ(s.lowAtten[1], 2);
  EXPECT_EQ(s.highBoostDb[1], s.highBoostDb[0]);
  EXPECT_EQ(s.highAttenDb[1], s.highAttenDb[0]);
  EXPECT_EQ(s.bandwidthQ[1].result, s.bandwidthQ[0].result);
  EXPECT_EQ(s.lowBoostCorner[1], 1750.0);
  EXPECT_EQ(s.lowAttenCorner[1], 6075.0);
  EXPECT_EQ(s.bellFrequency[1], 12061);
  EXPECT_EQ(s.outputGain[1], s.outputGain[0]);
  // kLmBypass was copied as kChannelOut, so channelIn[1] is 0. Both channels are then out, which
  // gives the zero latency checked below.
  EXPECT_EQ(s.channelIn[1], 0);
  EXPECT_EQ(s.shelfFrequency[1], 2000);
  EXPECT_EQ(s.lowBoostQ[1].result, 2.0 - 0.55);
  EXPECT_TRUE(plugin->TakeEditorPushRequest());
  EXPECT_EQ(plugin->GetLatency(), 0);
}

TEST_F(BlockProcessing, UnlinkedChannelsKeepTheirOwnValues)
{
  Set(kLink, kLinkOff);
  Set(kRsHighBoost, 4);
  Set(kLmHighBoost, 9);
  RunNoise();
  EXPECT_EQ(plugin->ReadParamValue(kRsHighBoost), 4.0);
}

// A one-channel host block must match the left output of a stereo block whose right input is
// silence.
TEST_F(BlockProcessing, MonoProcessesChannelZeroBesideSilence)
{
  Set(kLmLowBoost, 6);
  Set(kMidSide, kMidSideOn);
  std::vector<double> mono = Noise(kFrames, 7);
  std::vector<double> monoOut(kFrames);
  double* in[1] = {mono.data()};
  double* out[1] = {monoOut.data()};
  plugin->ProcessHostBlock(in, 1, out, 1, kFrames);

  Start(48000.0);
  Set(kLmLowBoost, 6);
  Set(kMidSide, kMidSideOn);
  std::vector<double> silence(kFrames, 0.0);
  std::vector<double> stereoLeft(kFrames), stereoRight(kFrames);
  Process(mono, silence, stereoLeft, stereoRight);
  EXPECT_EQ(monoOut, stereoLeft);
}

// Passes the same vectors as input and output; seeds 3 and 103 reproduce RunNoise(3), so the two
// results must agree bit for bit.
TEST_F(BlockProcessing, SharedBuffersGiveTheSameResult)
{
  Set(kOversampling, kOversamplingOn);
  Set(kLmHighBoost, 8);
  RunNoise(3);
  const std::vector<double> separateLeft = outLeft, separateRight = outRight;

  Start(48000.0);
  Set(kOversampling, kOversamplingOn);
  Set(kLmHighBoost, 8);
  std::vector<double> l = Noise(kFrames, 3), r = Noise(kFrames, 103);
  Process(l, r, l, r);
  EXPECT_EQ(l, separateLeft);
  EXPECT_EQ(r, separateRight);
}

// One 1500-frame call must equal three consecutive 500-frame calls, so state must carry across
// block boundaries unchanged.
TEST_F(BlockProcessing, LongerBlocksThanTheSetUpGiveTheSameResult)
{
  std::vector<double> l = Noise(1500, 5), r = Noise(1500, 6), ol(1500), orr(1500);
  Process(l, r, ol, orr);

  Start(48000.0);
  std::vector<double> pl(1500), pr(1500);
  for (int start = 0; start < 1500; start += 500)
  {
    std::vector<double> bl(l.begin() + start, l.begin() + start + 500), br(r.begin() + start, r.begin() + start + 500);
    std::vector<double> obl(500), obr(500);
    Process(bl, br, obl, obr);
    std::copy(obl.begin(), obl.end(), pl.begin() + start);
    std::copy(obr.begin(), obr.end(), pr.begin() + start);
  }
  EXPECT_EQ(ol, pl);
  EXPECT_EQ(orr, pr);
}

// Setting oversampling on does not change the reported latency by itself; the change to 80 appears
// only after a block has been processed.
TEST_F(BlockProcessing, OversamplingReportsEightyAfterItsFirstBlock)
{
  RunNoise();
  EXPECT_EQ(plugin->GetLatency(), 16);
  Set(kOversampling, kOversamplingOn);
  EXPECT_EQ(plugin->GetLatency(), 16);
  RunNoise();
  EXPECT_EQ(plugin->GetLatency(), 80);
}

// SetProcessing(true) leaves the dry delay position alone. SetProcessing(false) zeroes the 65-tap
// decimator history and the 129-tap FIR histories, and rewinds the delays. The bell filter state
// and the FIR offset must survive it.
TEST_F(BlockProcessing, ResetClearsHalfbandFiltersAndRewindsDelaysOnly)
{
  Set(kOversampling, kOversamplingOn);
  RunNoise();
  const EqualiserEngine& e = plugin->Engine();
  const double bellState = e.bell.filter[0].ic1eq;
  const double offset = e.upsampleFir[0].offset;
  ASSERT_NE(bellState, 0.0);
  plugin->SetProcessing(true);
  EXPECT_NE(e.dryDelay[0].writeIndex, 0);
  plugin->SetProcessing(false);
  for (int k = 0; k < 2; ++k)
  {
    for (int n = 0; n < 65; ++n)
      EXPECT_EQ(e.bellDecimator[k].history[n], 0.0);
    for (int n = 0; n < 129; ++n)
    {
      EXPECT_EQ(e.upsampleFir[k].history[n], 0.0);
      EXPECT_EQ(e.downsampleFir[k].history[n], 0.0);
    }
    EXPECT_EQ(e.dryDelay[k].writeIndex, 0);
    EXPECT_EQ(e.dryDelay[k].lastOutput, 0.0);
  }
  EXPECT_EQ(e.bell.filter[0].ic1eq, bellState);
  EXPECT_EQ(e.upsampleFir[0].offset, offset);
}

// A NaN and an infinity are injected into one block, then four clean blocks follow. Every output
// of the last block must be finite.
TEST_F(BlockProcessing, ANonFiniteSampleDoesNotSilenceTheInstance)
{
  Set(kOversampling, kOversamplingOn);
  RunNoise();
  left[10] = NAN;
  right[20] = INFINITY;
  Process(left, right, outLeft, outRight);
  for (int block = 0; block < 4; ++block)
    RunNoise(block + 10);
  for (int i = 0; i < kFrames; ++i)
  {
    ASSERT_TRUE(std::isfinite(outLeft[i]));
    ASSERT_TRUE(std::isfinite(outRight[i]));
  }
}

// At each rate, maximum boosts and cuts run for 20 blocks; the last block's outputs must be finite
// and below 100 in magnitude.
TEST_F(BlockProcessing, ExtremeSampleRatesStayFinite)
{
  for (double rate : {8000.0, 22050.0, 384000.0})
  {
    SCOPED_TRACE(rate);
    Start(rate);
    Set(kLmHighFreq, 6);
    Set(kLmHighBoost, 10);
    Set(kLmLowFreq, 3);
    Set(kLmLowAtten, 10);
    Set(kLmLowBoost, 10);
    for (int block = 0; block < 20; ++block)
      RunNoise(block);
    for (int i = 0; i < kFrames; ++i)
    {
      ASSERT_TRUE(std::isfinite(outLeft[i]) && std::abs(outLeft[i]) < 100.0) << outLeft[i];
      ASSERT_TRUE(std::isfinite(outRight[i]) && std::abs(outRight[i]) < 100.0) << outRight[i];
    }
  }
}

// The counter is created before the oversampling switch, the channel-out switch, the unlinking, a
// 32-bit block and host bypass, so any allocation in any of these paths would show. The 32-bit
// call uses the same buffers for input and output.
TEST_F(BlockProcessing, ABlockAllocatesNothing)
{
  left = Noise(kFrames, 1);
  right = Noise(kFrames, 2);
  outLeft.assign(kFrames, 0.0);
  outRight.assign(kFrames, 0.0);
  std::vector<float> l32(kFrames), r32(kFrames);
  float* in32[2] = {l32.data(), r32.data()};
  AllocationCounter counter;
  Set(kOversampling, kOversamplingOn);
  Process(left, right, outLeft, outRight);
  Set(kRsBypass, kChannelOut);
  Set(kLink, kLinkOff);
  Process(left, right, outLeft, outRight);
  plugin->ProcessHostBlock(in32, 2, in32, 2, kFrames);
  plugin->SetHostBypass(true);
  Process(left, right, outLeft, outRight);
  EXPECT_EQ(counter.Count(), 0u);
}

// Host bypass delays the input by the latency reported before bypass (16 here), with zeros for the
// first 16 samples.
TEST_F(BlockProcessing, HostBypassDelaysByTheCurrentLatency)
{
  RunNoise();
  ASSERT_EQ(plugin->GetLatency(), 16);
  plugin->SetHostBypass(true);
  RunNoise(9);
  for (int i = 0; i < kFrames; ++i)
  {
    ASSERT_EQ(outLeft[i], i < 16 ? 0.0 : left[i - 16]);
    ASSERT_EQ(outRight[i], i < 16 ? 0.0 : right[i - 16]);
  }
}

// The 64-bit run takes the float inputs widened to double, so the 32-bit output must equal each
// 64-bit result rounded to float, exactly.
TEST_F(BlockProcessing, ThirtyTwoBitBlocksMatchSixtyFourBitOnesRounded)
{
  std::vector<double> l = Noise(kFrames, 4), r = Noise(kFrames, 5);
  std::vector<float> l32(l.begin(), l.end()), r32(r.begin(), r.end());
  std::vector<double> lw(l32.begin(), l32.end()), rw(r32.begin(), r32.end()), ol(kFrames), orr(kFrames);
  Set(kLmHighBoost, 5);
  Process(lw, rw, ol, orr);

  Start(48000.0);
  Set(kLmHighBoost, 5);
  std::vector<float> o32l(kFrames), o32r(kFrames);
  float* in[2] = {l32.data(), r32.data()};
  float* out[2] = {o32l.data(), o32r.data()};
  plugin->ProcessHostBlock(in, 2, out, 2, kFrames);
  for (int i = 0; i < kFrames; ++i)
  {
    ASSERT_EQ(o32l[i], static_cast<float>(ol[i]));
    ASSERT_EQ(o32r[i], static_cast<float>(orr[i]));
  }
}

} // namespace
