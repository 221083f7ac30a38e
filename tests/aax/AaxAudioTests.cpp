/*
 * Checks the AAX bundle's audio path by rendering through effects from the fixture's MakeEffect
 * and comparing against the linked VST3 class or a small model: bit-identical output, dry-delay
 * resets, renders split when buffer growth fails, sample-rate acceptance, master bypass through
 * the latency, and null or empty input. Parameters are set with Update under the identifiers Id
 * builds, and every render goes through Render. Render prefills its outputs, so a sample the
 * effect never writes cannot pass for a real one. Noise gives seeded random blocks, and Ramp gives
 * exact integer ramps, so any delay can be checked sample by sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "plugin/ParamIndex.h"
#include "plugin/Tavrel.h"
#include "tests/aax/AaxBundleFixture.h"
#include "tests/aax/RefusedAllocations.h"
#include "tests/support/Noise.h"

namespace {

using Buffers = std::vector<std::vector<float>>;
using Settings = std::vector<std::pair<int, double>>;

// Seeded, so effect and reference fed the same seed see the same block.
Buffers Noise(int nChannels, int nFrames, unsigned seed) { return NoiseChannels<float>(nChannels, nFrames, seed); }

// Whole numbers stay exact through every conversion and delay.
Buffers Ramp(int nChannels, int nFrames, int start)
{
  // Channel 0 counts up from start and every other channel counts down from minus start. For
  // example, start 301 gives 301, 302, … on channel 0 and −301, −302, … on channel 1.
  Buffers buffers(static_cast<size_t>(nChannels), std::vector<float>(static_cast<size_t>(nFrames)));
  for (size_t c = 0; c < buffers.size(); ++c)
    for (int i = 0; i < nFrames; ++i)
      buffers[c][static_cast<size_t>(i)] = static_cast<float>((start + i) * (c == 0 ? 1 : -1));
  return buffers;
}

class AaxAudio : public AaxBundleTest
{
protected:
  // AAX parameter identifiers are the parameter index plus one, as decimal text, so index 0 is "1"
  // and index 22 is "23".
  static std::string Id(int paramIdx) { return std::to_string(paramIdx + 1); }

  Buffers Render(aaxhost::AaxEffect& effect, Buffers in)
  {
    // The 9.0 prefill means an output sample the effect never writes cannot match an expected
    // value. in.front() requires at least one channel.
    Buffers out(in.size(), std::vector<float>(in.front().size(), 9.0f));
    // EXPECT rather than ASSERT, so the output is still returned and compared after a failing
    // render.
    EXPECT_EQ(effect.Render(in, out), AAX_SUCCESS);
    return out;
  }
};

// The VST3 class (linked here) and the AAX bundle, given the same settings
// through their hosts' normalised values, make the same 32-bit output.
TEST_F(AaxAudio, SoundsLikeTheVst3PluginForTheSameSettings)
{
  struct Case
  {
    const char* name;
    Settings settings;
  };
  // Each case lists normalised values to give both plugins. An empty list keeps every default.
  const Case cases[] = {
    {"defaults", {}},
    {"boosts, oversampled", {{kLmLowBoost, 0.6}, {kLmHighBoost, 0.7}, {kLmHighFreq, 0.5}, {kOversampling, kOversamplingOn}}},
    {"mid/side, unlinked",
     {{kMidSide, kMidSideOn}, {kLink, kLinkOff}, {kRsHighAtten, 0.8}, {kRsOutput, 0.3}, {kLmLowAtten, 0.5}}},
    {"one channel out", {{kLink, kLinkOff}, {kRsBypass, kChannelOut}, {kLmHighBandwidth, 0.2}}},
  };
  constexpr double kSampleRate = 44100.0;
  for (const Case& c : cases)
  {
    // Configuration 0 is mono and 1 is stereo, so nChannels is configuration + 1.
    for (int configuration : {0, 1})
    {
      SCOPED_TRACE(testing::Message() << c.name << ", configuration " << configuration);
      const int nChannels = configuration + 1;
      std::unique_ptr<aaxhost::AaxEffect> aax = MakeEffect(configuration, kSampleRate);
      Tavrel vst3(iplug::InstanceInfo{});
      vst3.OnHostInitialized();
      // The VST3 instance is prepared at the same rate, with the 512-frame blocks used below.
      ASSERT_TRUE(vst3.SetupProcessing(kSampleRate, 512, 0));
      for (const auto& [paramIdx, normalized] : c.settings)
      {
        EXPECT_EQ(aax->Update(Id(paramIdx), normalized), AAX_SUCCESS);
        // SetNormalized alone does not make the class react, so OnParamChange follows, as a
        // host-driven change would.
        vst3.GetParam(paramIdx)->SetNormalized(normalized);
        vst3.OnParamChange(paramIdx, iplug::kHost, 0);
      }
      // Four blocks, so state carried from block to block (delays, filters) is compared as well as
      // a first block.
      for (unsigned block = 0; block < 4; ++block)
      {
        Buffers in = Noise(nChannels, 512, block);
        Buffers vst3Out(in.size(), std::vector<float>(512));
        std::vector<float*> inPointers, outPointers;
        for (int ch = 0; ch < nChannels; ++ch)
        {
          inPointers.push_back(in[static_cast<size_t>(ch)].data());
          outPointers.push_back(vst3Out[static_cast<size_t>(ch)].data());
        }
        vst3.ProcessHostBlock(inPointers.data(), nChannels, outPointers.data(), nChannels, 512);
        const Buffers aaxOut = Render(*aax, in);
        for (int ch = 0; ch < nChannels; ++ch)
        {
          // memcmp compares bit patterns, so differences that == on floats would hide, such as
          // −0.0 against 0.0, also fail.
          ASSERT_EQ(std::memcmp(aaxOut[static_cast<size_t>(ch)].data(), vst3Out[static_cast<size_t>(ch)].data(),
                                512 * sizeof(float)),
                    0)
            << "block " << block << ", channel " << ch;
        }
      }
      // Compared after rendering, so a latency that changed during processing is caught too.
      EXPECT_EQ(aax->Latency(), vst3.GetLatency());
    }
  }
}

// With channel 1 switched out its output is its input through the 16-sample
// dry delay. A reset rewinds that delay, which shows as a replay of its ring
// from entry 0 unless the blocks so far filled a whole number of rings.
TEST_F(AaxAudio, OnlyABlockLongerThanAnyBeforeResetsTheEngine)
{
  // Models the 16-sample dry delay. Step returns the sample written 16 calls earlier, or zero
  // while the ring is still filling.
  struct DryRing
  {
    float samples[16] = {};
    int writeIndex = 0;
    float Step(float x)
    {
      // The wrap is checked before writing, so setting writeIndex to 0 restarts at entry 0 with
      // the old samples still in place. Those samples are the replay a reset produces.
      if (writeIndex >= 16)
        writeIndex = 0;
      const float y = samples[writeIndex];
      samples[writeIndex] = x;
      ++writeIndex;
      return y;
    }
  };
  struct Block
  {
    int nFrames;
    bool resets;
  };
  // Only blocks longer than any before reset: 1024 after at most 512, and 1500 after at most 1024.
  // The second 1024 and the 700 do not.
  const Block blocks[] = {{100, false}, {512, false}, {1024, true}, {1024, false}, {700, false}, {1500, true}};

  std::unique_ptr<aaxhost::AaxEffect> effect = MakeEffect(1);
  effect->Update(Id(kLink), kLinkOff);
  effect->Update(Id(kRsBypass), kChannelOut);
  DryRing model;
  // Ramps start at 1, so the first real sample is never zero and cannot be confused with an empty
  // ring entry.
  int position = 1;
  for (const Block& block : blocks)
  {
    SCOPED_TRACE(testing::Message() << "block at " << position << " of " << block.nFrames);
    // The first reset comes after 612 frames, which is 38 rings plus 4, so rewinding differs from
    // continuing. The second comes after 3360 frames, exactly 210 rings, so there the rewind
    // matches continuing.
    if (block.resets)
      model.writeIndex = 0;
    const Buffers in = Ramp(2, block.nFrames, position);
    const Buffers out = Render(*effect, in);
    // Only channel 1 is switched out, so only its output is the pure dry delay.
    for (size_t i = 0; i < in[1].size(); ++i)
      ASSERT_EQ(out[1][i], model.Step(in[1][i])) << i;
    position += block.nFrames;
  }
}

// A render call whose growth runs out of memory goes through in pieces of the
// buffers the effect has, as two calls of that size would, and a later growth
// works as a first one would have.
TEST_F(AaxAudio, ABlockTheBuffersCannotGrowForGoesThroughInPieces)
{
  // The same settings go to both effects. The oversampling and switched-out channel make the
  // render use its internal buffers.
  const Settings settings = {{kLmLowBoost, 0.7}, {kLmHighBoost, 0.6}, {kOversampling, kOversamplingOn}, {kLink, kLinkOff},
                             {kRsBypass, kChannelOut}};
  // Twice the warm-up's 512 frames, so the second render has to grow the buffers.
  const int kGrownFrames = 1024;
  // Each of the five buffers of a growth is one allocation of this size.
  const size_t kGrownBufferBytes = kGrownFrames * sizeof(double);
  // How many of the five grow before one is refused.
  for (int allowed : {0, 1, 4})
  {
    SCOPED_TRACE(testing::Message() << allowed << " buffers grown");
    // The reference never meets a refused allocation, so it shows what an unhindered effect
    // renders.
    std::unique_ptr<aaxhost::AaxEffect> effect = MakeEffect(1);
    std::unique_ptr<aaxhost::AaxEffect> reference = MakeEffect(1);
    for (const auto& [paramIdx, normalized] : settings)
    {
      effect->Update(Id(paramIdx), normalized);
      reference->Update(Id(paramIdx), normalized);
    }
    unsigned seed = 0;
    // Captures seed by reference, so failure messages name the block being compared.
    auto expectSame = [&](const Buffers& out, const Buffers& expected) {
      for (size_t ch = 0; ch < 2; ++ch)
        ASSERT_EQ(out[ch], expected[ch]) << "block " << seed << ", channel " << ch;
    };
    // The warm-up brings both effects' buffers to 512 frames before the growth is attempted.
    const Buffers warmUp = Noise(2, 512, ++seed);
    expectSame(Render(*effect, warmUp), Render(*reference, warmUp));

    Buffers in = Noise(2, kGrownFrames, ++seed);
    Buffers out(2, std::vector<float>(kGrownFrames, 9.0f));
    {
      // Refusals apply only inside this scope, so every growth after it allocates normally.
      RefusedAllocations refused(kGrownBufferBytes, allowed);
      EXPECT_EQ(effect->Render(in, out), AAX_SUCCESS);
      // Exactly one refusal means the effect stops trying to grow within this call and works in
      // pieces instead.
      ASSERT_EQ(refused.Refused(), 1);
    }
    // The reference renders the two 512-frame halves as separate calls; joined, they are what the
    // split render must equal.
    Buffers halves[2];
    for (int half = 0; half < 2; ++half)
    {
      Buffers part(2);
      for (size_t ch = 0; ch < 2; ++ch)
        part[ch].assign(in[ch].begin() + half * 512, in[ch].begin() + (half + 1) * 512);
      halves[half] = Render(*reference, part);
    }
    for (size_t ch = 0; ch < 2; ++ch)
      halves[0][ch].insert(halves[0][ch].end(), halves[1][ch].begin(), halves[1][ch].end());
    expectSame(out, halves[0]);

    // Rendering 1024 again and then 2048 checks that growth now succeeds. The 512 and 100 blocks
    // check that smaller blocks still work after it.
    for (int nFrames : {kGrownFrames, 512, kGrownFrames, 2048, 100})
    {
      const Buffers block = Noise(2, nFrames, ++seed);
      expectSame(Render(*effect, block), Render(*reference, block));
    }
  }
}

// A host's rate that is not one is not taken: the effect sounds as at the
// rate it had. Every rate taken, however odd, keeps the output finite.
TEST_F(AaxAudio, InitialisationTakesOnlyFiniteRatesFromOneHertz)
{
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case
  {
    double rate;
    bool taken;
  };
  // Non-finite, non-positive and sub-1 Hz rates, including the smallest denormal, are refused.
  // Every finite rate from 1 Hz up to the largest double is taken.
  const Case cases[] = {
    {kInf, false}, {-kInf, false}, {std::nan(""), false}, {0.0, false}, {-48000.0, false},
    {1e-300, false}, {std::numeric_limits<double>::denorm_min(), false}, {0.999, false},
    {1.0, true}, {7.0, true}, {22050.0, true}, {1e6, true}, {1e9, true},
    {1e300, true}, {std::numeric_limits<double>::max(), true},
  };
  // Every band of both channels at full, at its highest corner, oversampled.
  const Settings settings = {{kLmLowBoost, 1.0}, {kLmLowAtten, 1.0}, {kLmHighBoost, 1.0}, {kLmHighAtten, 1.0},
                             {kLmLowFreq, 1.0}, {kLmHighFreq, 1.0}, {kLmHighAttenFreq, 1.0}, {kLmOutput, 1.0},
                             {kLink, kLinkOff}, {kOversampling, kOversamplingOn}};
  // Builds an effect at the rate, applies the settings, and renders four seeded 512-frame blocks,
  // appended per channel.
  auto play = [&](double rate) {
    std::unique_ptr<aaxhost::AaxEffect> effect = MakeEffect(1, rate);
    for (const auto& [paramIdx, normalized] : settings)
      effect->Update(Id(paramIdx), normalized);
    Buffers out;
    for (unsigned block = 0; block < 4; ++block)
    {
      const Buffers blockOut = Render(*effect, Noise(2, 512, block));
      out.resize(blockOut.size());
      for (size_t ch = 0; ch < blockOut.size(); ++ch)
        out[ch].insert(out[ch].end(), blockOut[ch].begin(), blockOut[ch].end());
    }
    return out;
  };
  // 48000 Hz is the fixture's default rate, so a refused rate must sound exactly like this.
  const Buffers atTheDefaultRate = play(48000.0);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate);
    const Buffers out = play(c.rate);
    if (!c.taken)
    {
      EXPECT_EQ(out, atTheDefaultRate);
      continue;
    }
    // For a taken rate only finiteness is checked, since the sound differs from rate to rate.
    for (const std::vector<float>& channel : out)
      EXPECT_TRUE(std::all_of(channel.begin(), channel.end(), [](float s) { return std::isfinite(s); }));
  }
}

// Under the master bypass, output is the input delayed by the reported latency. This holds for
// latencies of 16, 80 and 0, and the latency stays the same while bypassed.
TEST_F(AaxAudio, TheMasterBypassPassesAudioThroughTheLatency)
{
  struct Case
  {
    const char* name;
    Settings settings;
    int latency;
  };
  const Case cases[] = {
    {"both channels in", {}, 16},
    {"oversampled", {{kOversampling, kOversamplingOn}}, 80},
    {"both channels out", {{kLink, kLinkOff}, {kLmBypass, kChannelOut}, {kRsBypass, kChannelOut}}, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::unique_ptr<aaxhost::AaxEffect> effect = MakeEffect(1);
    for (const auto& [paramIdx, normalized] : c.settings)
      effect->Update(Id(paramIdx), normalized);
    // One render before reading the latency, so it reflects the updates just made.
    Render(*effect, Noise(2, 256, 7));
    ASSERT_EQ(effect->Latency(), c.latency);

    effect->Update("Master Bypass", 1.0);
    const Buffers first = Ramp(2, 300, 1);
    const Buffers second = Ramp(2, 300, 301);
    const Buffers out[] = {Render(*effect, first), Render(*effect, second)};
    for (size_t ch = 0; ch < 2; ++ch)
    {
      for (int n = 0; n < 600; ++n)
      {
        // Because the ramp starts at 1, output sample n carries n − latency + 1. With latency 16,
        // samples 0 to 15 are zero and sample 16 is 1, negated on channel 1. The 600 samples span
        // both 300-frame calls, so the delay must carry across the call boundary.
        const float expected = n < c.latency ? 0.0f : (n - c.latency + 1) * (ch == 0 ? 1.0f : -1.0f);
        ASSERT_EQ(out[n / 300][ch][static_cast<size_t>(n % 300)], expected) << "channel " << ch << ", sample " << n;
      }
    }
    EXPECT_EQ(effect->Latency(), c.latency);
  }
}

// Each render with null channel arrays, null channels, or a zero or negative frame count must
// return success without touching memory, both processing and bypassed.
TEST_F(AaxAudio, NullBuffersAndEmptyBlocksAreSafe)
{
  std::unique_ptr<aaxhost::AaxEffect> effect = MakeEffect(1);
  float* nullChannels[2] = {nullptr, nullptr};
  Buffers buffers = Noise(2, 4096, 3);
  float* channels[2] = {buffers[0].data(), buffers[1].data()};
  EXPECT_EQ(effect->Render(nullptr, nullptr, 4096), AAX_SUCCESS);
  EXPECT_EQ(effect->Render(nullChannels, nullChannels, 2048), AAX_SUCCESS);
  EXPECT_EQ(effect->Render(channels, nullptr, 4096), AAX_SUCCESS);
  EXPECT_EQ(effect->Render(nullChannels, channels, 4096), AAX_SUCCESS);
  EXPECT_EQ(effect->Render(channels, channels, 0), AAX_SUCCESS);
  // A negative frame count is treated like an empty block.
  EXPECT_EQ(effect->Render(channels, channels, -1), AAX_SUCCESS);
  effect->Update("Master Bypass", 1.0);
  EXPECT_EQ(effect->Render(nullptr, channels, 4096), AAX_SUCCESS);
  EXPECT_EQ(effect->Render(channels, nullptr, 4096), AAX_SUCCESS);
  // Initialising with null objects is the only call here expected to fail, with the null-object
  // code.
  EXPECT_EQ(effect->Functions().initialize(nullptr, nullptr), AAX_ERROR_NULL_OBJECT);
}

} // namespace
