/*
 * Runs EqualiserEngine through signal_path::Run, on the stages for a given lane count, and
 * ReferenceEngine through ProcessSamples, block by block on the same input. Block redesigns both
 * engines' filters for the sample rate and runs them. It then compares outputs, FinishBlock's
 * latency and the settings, and StateDifference compares every filter, decimator, FIR and dry
 * delay record field by field. Play cuts a signal into randomly sized blocks, and SetBoth gives
 * both engines the same EngineSettings. A separate test checks that DesignFilters redesigns a
 * filter whose fields were overwritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/EqualiserEngine.h"
#include "engine/ParameterMapping.h"
#include "engine/SignalPathDispatch.h"
#include "plugin/ParamIndex.h"
#include "tests/engine/ReferenceEngine.h"
#include "tests/support/Noise.h"

// The engine's block processing against its plain form: the same output
// bits and the same visible record state after every block, over long noise,
// every switch combination, odd block sizes, shared buffers and settings
// that change between blocks; on every vector width the processor runs.

namespace {

// The sizes straddle 32 and 512 on both sides, besides 1, 7, 100 and a long 4096.
constexpr int kBlockSizes[] = {1, 7, 31, 32, 33, 100, 511, 512, 513, 4096};

// Same bits, except that any NaN matches any NaN: which payload survives an
// operation on two NaNs is not fixed.
bool SameResult(double a, double b)
{
  // memcmp also tells -0.0 from +0.0, which == would treat as equal.
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Mismatch(const char* what, int index, double fast, double plain)
{
  return std::string(what) + "[" + std::to_string(index) + "]: " + std::to_string(fast) + " against " +
         std::to_string(plain);
}

// Noise, or with `special` set noise with the values that stress the order
// of operations now and then.
std::vector<double> Signal(std::size_t count, unsigned seed, bool special)
{
  return special ? StressNoise(count, seed, 333) : Noise(static_cast<int>(count), seed);
}

struct Switches
{
  // Each switch is 0 or 1; a set channelIn[k] means channel k is switched in.
  int midSide;
  int oversampling;
  int channelIn[2];
  bool channelsDiffer;
};

// Knob and selector positions for both channels; channel 1 either copies
// channel 0, as the link step leaves it, or has positions of its own.
void ApplySettings(EngineSettings& s, const Switches& switches, std::mt19937& random)
{
  std::uniform_real_distribution<double> knob(0.0, 10.0);
  std::uniform_real_distribution<double> output(-12.0, 12.0);
  // Positions per selector, matching the frame counts of LF, HF and HA in the editor table, so
  // random() % rows gives a valid position.
  const int selectorRows[] = {4, 7, 3};
  const int selectors[] = {kLmLowFreq, kLmHighFreq, kLmHighAttenFreq};
  for (int channel = 0; channel < 2; ++channel)
  {
    // With channels alike, only channel 0 is drawn; its values are copied to channel 1 below.
    if (channel == 1 && !switches.channelsDiffer)
      break;
    // Channel 1's parameter is taken as the Lm index plus the channel.
    for (int knobIndex : {kLmLowBoost, kLmLowAtten, kLmHighBoost, kLmHighAtten, kLmHighBandwidth})
      ApplySettingChange(s, knobIndex + channel, knob(random));
    ApplySettingChange(s, kLmOutput + channel, output(random));
    for (int n = 0; n < 3; ++n)
      ApplySettingChange(s, selectors[n] + channel, static_cast<double>(random() % selectorRows[n]));
  }
  if (!switches.channelsDiffer)
  {
    // All ten per-channel fields are copied; a field left out would keep channel 1's value from an
    // earlier call, since settings accumulate across calls in the changing-settings test.
    const EngineSettings copy = s;
    s.lowBoost[1] = copy.lowBoost[0];
    s.lowAtten[1] = copy.lowAtten[0];
    s.highBoostDb[1] = copy.highBoostDb[0];
    s.highAttenDb[1] = copy.highAttenDb[0];
    s.bandwidthQ[1] = copy.bandwidthQ[0];
    s.outputGain[1] = copy.outputGain[0];
    s.lowBoostCorner[1] = copy.lowBoostCorner[0];
    s.lowAttenCorner[1] = copy.lowAttenCorner[0];
    s.bellFrequency[1] = copy.bellFrequency[0];
    s.shelfFrequency[1] = copy.shelfFrequency[0];
  }
  // The switches are applied last, after every knob and selector value.
  ApplySettingChange(s, kMidSide, switches.midSide ? kMidSideOn : kMidSideOff);
  ApplySettingChange(s, kOversampling, switches.oversampling ? kOversamplingOn : kOversamplingOff);
  ApplySettingChange(s, kLmBypass, switches.channelIn[0] ? kChannelIn : kChannelOut);
  ApplySettingChange(s, kRsBypass, switches.channelIn[1] ? kChannelIn : kChannelOut);
}

// The parameter is the vector width of the signal path, in lanes.
class EqualiserEngineAgainstPlainForm : public ::testing::TestWithParam<int>
{
protected:
  void SetUp() override
  {
    // A null result means the processor cannot run that width, so the test is skipped instead of
    // failed.
    stages = SignalPathStages(GetParam());
    if (stages == nullptr)
      GTEST_SKIP() << "this processor does not run " << GetParam() << " lanes";
  }

  const signal_path::Stages* stages = nullptr;
  std::unique_ptr<EqualiserEngine> fast = std::make_unique<EqualiserEngine>();
  std::unique_ptr<ReferenceEngine> plain = std::make_unique<ReferenceEngine>();

  void SetBoth(const EngineSettings& s)
  {
    fast->settings = s;
    plain->settings = s;
  }

  // One block through both engines, the fast one on the buffers given, the
  // plain one on copies of the inputs; returns the first difference found.
  std::string Block(const double* const* inputs, double* const* outputs, int frames, double fs = 48000.0)
  {
    // Copying the inputs first keeps the plain engine's input intact when the fast engine's
    // outputs overwrite its input buffers, as the shared-buffer test arranges.
    std::vector<double> plainIn[2], plainOut[2];
    for (int k = 0; k < 2; ++k)
    {
      plainIn[k].assign(inputs[k], inputs[k] + frames);
      plainOut[k].assign(static_cast<std::size_t>(frames), 0.0);
    }
    const double* plainInputs[2] = {plainIn[0].data(), plainIn[1].data()};
    double* plainOutputs[2] = {plainOut[0].data(), plainOut[1].data()};

    // Both designs run every block, so a rate change between blocks reaches both engines.
    fast->DesignFilters(fs);
    plain->DesignFilters(fs);
    signal_path::Run(*stages, *fast, inputs, outputs, frames);
    plain->ProcessSamples(plainInputs, plainOutputs, frames);
    const int fastLatency = fast->FinishBlock();
    const int plainLatency = plain->FinishBlock();

    // Outputs are checked first, then latency, settings and state, so the returned text names the
    // earliest kind of difference.
    for (int k = 0; k < 2; ++k)
      for (int i = 0; i < frames; ++i)
        if (!SameResult(outputs[k][i], plainOut[k][i]))
          return Mismatch(k == 0 ? "output 0" : "output 1", i, outputs[k][i], plainOut[k][i]);
    if (fastLatency != plainLatency)
      return "latency";
    if (!(fast->settings == plain->settings))
      return "settings";
    return StateDifference();
  }

  // Everything a caller can see of the records.
  std::string StateDifference() const
  {
    // Six filter records of two channels each, listed in the same order for both engines.
    const StateVariableFilter* fastFilters[] = {fast->lowBoost.filter, fast->lowAtten.filter,    fast->bell.filter,
                                                fast->shelf.filter,    fast->bellLowPass.filter, fast->dcHighPass.filter};
    const StateVariableFilter* plainFilters[] = {plain->lowBoostFilter, plain->lowAttenFilter, plain->bellFilter,
                                                 plain->shelfFilter,    plain->bellLowPass,    plain->dcHighPass};
    for (int f = 0; f < 6; ++f)
      for (int k = 0; k < 2; ++k)
      {
        const StateVariableFilter& a = fastFilters[f][k];
        const StateVariableFilter& b = plainFilters[f][k];
        const double fieldsA[] = {a.a1, a.a2, a.a3, a.m0, a.m1, a.m2, a.A, a.sqrtA, a.ic1eq, a.ic2eq, a.node1, a.node2, a.node3};
        const double fieldsB[] = {b.a1, b.a2, b.a3, b.m0, b.m1, b.m2, b.A, b.sqrtA, b.ic1eq, b.ic2eq, b.node1, b.node2, b.node3};
        // The reported index packs filter, channel and field: field 3 of filter 2 on channel 1
        // reads 223.
        for (int n = 0; n < 13; ++n)
          if (!SameResult(fieldsA[n], fieldsB[n]))
            return Mismatch("filter field", f * 100 + k * 20 + n, fieldsA[n], fieldsB[n]);
      }

    for (int k = 0; k < 2; ++k)
    {
      const HalfbandDecimator& d = fast->bellDecimator[k];
      const ReferenceDecimator& pd = plain->bellDecimator[k];
      // The decimator history has 65 entries, 0 to 64.
      for (int n = 0; n <= 64; ++n)
        if (!SameResult(d.history[n], pd.history[n]))
          return Mismatch("decimator history", k * 100 + n, d.history[n], pd.history[n]);
      if (std::memcmp(d.coefficients, pd.coefficients, sizeof d.coefficients) != 0)
        return "decimator coefficients";

      const HalfbandFir* firs[] = {&fast->upsampleFir[k], &fast->downsampleFir[k]};
      const ReferenceFir* plainFirs[] = {&plain->upsampleFir[k], &plain->downsampleFir[k]};
      for (int f = 0; f < 2; ++f)
      {
        if (!SameResult(firs[f]->offset, plainFirs[f]->offset))
          return "FIR offset";
        // The FIR history has 129 entries, 0 to 128.
        for (int n = 0; n <= 128; ++n)
          if (!SameResult(firs[f]->history[n], plainFirs[f]->history[n]))
            return Mismatch("FIR history", f * 1000 + k * 200 + n, firs[f]->history[n], plainFirs[f]->history[n]);
        if (std::memcmp(firs[f]->coefficients, plainFirs[f]->coefficients, sizeof firs[f]->coefficients) != 0)
          return "FIR coefficients";
      }

      const DryDelayLine& line = fast->dryDelay[k];
      const DryDelayLine& plainLine = plain->dryDelay[k];
      if (line.writeIndex != plainLine.writeIndex || !SameResult(line.lastOutput, plainLine.lastOutput))
        return "dry delay";
      // The engine's lengths never reach past entry 79.
      for (int n = 0; n < 80; ++n)
        if (!SameResult(line.buffer[n], plainLine.buffer[n]))
          return Mismatch("dry delay buffer", k * 100 + n, line.buffer[n], plainLine.buffer[n]);
    }
    return "";
  }

  // The signal through both engines in blocks of sizes drawn from the list.
  void Play(const std::vector<double> (&signal)[2], unsigned seed)
  {
    std::mt19937 random(seed);
    std::vector<double> out[2] = {std::vector<double>(signal[0].size()), std::vector<double>(signal[1].size())};
    std::size_t start = 0;
    int block = 0;
    while (start < signal[0].size())
    {
      // Block sizes come from the seeded generator, so a failure repeats with the same seed; the
      // last block is cut to what is left.
      const int frames = std::min<int>(kBlockSizes[random() % std::size(kBlockSizes)],
                                       static_cast<int>(signal[0].size() - start));
      const double* in[2] = {signal[0].data() + start, signal[1].data() + start};
      double* o[2] = {out[0].data() + start, out[1].data() + start};
      const std::string difference = Block(in, o, frames);
      // ASSERT ends this Play at the first block that differs.
      ASSERT_EQ(difference, "") << "block " << block << " of " << frames << " frames from frame " << start;
      start += static_cast<std::size_t>(frames);
      ++block;
    }
  }
};

std::string Describe(const Switches& s)
{
  return "midSide " + std::to_string(s.midSide) + ", oversampling " + std::to_string(s.oversampling) + ", in " +
         std::to_string(s.channelIn[0]) + std::to_string(s.channelIn[1]) +
         (s.channelsDiffer ? ", channels differ" : ", channels alike");
}

// Two values for each of five switches give 32 combinations.
std::vector<Switches> EverySwitchCombination()
{
  std::vector<Switches> all;
  for (int midSide : {0, 1})
    for (int oversampling : {0, 1})
      for (int in0 : {0, 1})
        for (int in1 : {0, 1})
          for (bool differ : {false, true})
            all.push_back({midSide, oversampling, {in0, in1}, differ});
  return all;
}

TEST_P(EqualiserEngineAgainstPlainForm, EverySwitchCombinationGivesTheSameBits)
{
  unsigned seed = 1;
  for (const Switches& switches : EverySwitchCombination())
  {
    SCOPED_TRACE(Describe(switches));
    // Fresh engines for every combination, so no filter state carries over; the seed varies both
    // the settings and the two channels' noise.
    fast = std::make_unique<EqualiserEngine>();
    plain = std::make_unique<ReferenceEngine>();
    std::mt19937 random(seed);
    EngineSettings s;
    ApplySettings(s, switches, random);
    SetBoth(s);
    const std::vector<double> signal[2] = {Signal(12000, seed, false), Signal(12000, seed + 1000, false)};
    Play(signal, seed);
    ++seed;
  }
}

TEST_P(EqualiserEngineAgainstPlainForm, SpecialValuesGiveTheSameBits)
{
  for (const Switches& switches : {Switches{0, 0, {1, 1}, true}, Switches{0, 1, {1, 0}, true},
                                    Switches{1, 1, {1, 1}, false}, Switches{1, 0, {1, 1}, true}})
  {
    SCOPED_TRACE(Describe(switches));
    fast = std::make_unique<EqualiserEngine>();
    plain = std::make_unique<ReferenceEngine>();
    std::mt19937 random(77);
    EngineSettings s;
    ApplySettings(s, switches, random);
    SetBoth(s);
    // Stress signals with special values, 40000 frames per channel.
    const std::vector<double> signal[2] = {Signal(40000, 5, true), Signal(40000, 6, true)};
    Play(signal, 9);
  }
}

TEST_P(EqualiserEngineAgainstPlainForm, SettingsChangedBetweenBlocksGiveTheSameBits)
{
  // The engines are kept across blocks here, so each block continues from the state and settings
  // the previous one left. One time in three only a single parameter changes: an index below
  // kLmOutput + 2, set to a value from 0.00 to 9.99 in hundredths.
  std::mt19937 random(21);
  const std::vector<double> signal[2] = {Signal(60000, 30, false), Signal(60000, 31, false)};
  const std::vector<Switches> combinations = EverySwitchCombination();
  std::vector<double> out[2] = {std::vector<double>(signal[0].size()), std::vector<double>(signal[1].size())};
  const double rates[] = {44100.0, 48000.0, 96000.0};
  std::size_t start = 0;
  EngineSettings s;
  while (start < signal[0].size())
  {
    // Now and then only a knob moves, else the switches change too.
    if (random() % 3 == 0)
      ApplySettingChange(s, static_cast<int>(random() % (kLmOutput + 2)), (random() % 1000) / 100.0);
    else
      ApplySettings(s, combinations[random() % combinations.size()], random);
    SetBoth(s);
    // About one block in 17 resets both engines together, so they stay in step.
    if (random() % 17 == 0)
    {
      fast->Reset();
      plain->Reset();
    }
    const int frames = std::min<int>(kBlockSizes[random() % std::size(kBlockSizes)],
                                     static_cast<int>(signal[0].size() - start));
    const double* in[2] = {signal[0].data() + start, signal[1].data() + start};
    double* o[2] = {out[0].data() + start, out[1].data() + start};
    // Each block draws its rate from the three, so the designs change between blocks too.
    const std::string difference = Block(in, o, frames, rates[random() % 3]);
    ASSERT_EQ(difference, "") << "block of " << frames << " frames from frame " << start;
    start += static_cast<std::size_t>(frames);
  }
}

TEST_P(EqualiserEngineAgainstPlainForm, SharedBuffersGiveTheSameBits)
{
  struct Case
  {
    const char* name;
    // Which buffer each output channel writes into: 0 and 1 are the input
    // channels' own buffers.
    int outputBuffer[2];
  };
  // In place, and crossed: in the crossed case output 0 goes into channel 1's input buffer and
  // output 1 into channel 0's.
  const Case cases[] = {{"outputs over their inputs", {0, 1}}, {"outputs over the other inputs", {1, 0}}};
  for (const Case& c : cases)
    for (int oversampling : {0, 1})
    {
      SCOPED_TRACE(testing::Message() << c.name << ", oversampling " << oversampling);
      fast = std::make_unique<EqualiserEngine>();
      plain = std::make_unique<ReferenceEngine>();
      std::mt19937 random(3);
      EngineSettings s;
      ApplySettings(s, {1, oversampling, {1, 0}, true}, random);
      SetBoth(s);
      std::vector<double> buffers[2] = {Signal(5000, 40, false), Signal(5000, 41, false)};
      // Blocks of 500 frames run over the buffers in order, and each writes only its own frames,
      // so a later block reads input no earlier block touched.
      for (int start = 0; start < 5000; start += 500)
      {
        const double* in[2] = {buffers[0].data() + start, buffers[1].data() + start};
        double* out[2] = {buffers[c.outputBuffer[0]].data() + start, buffers[c.outputBuffer[1]].data() + start};
        ASSERT_EQ(Block(in, out, 500), "") << "block from frame " << start;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, EqualiserEngineAgainstPlainForm, ::testing::Values(2, 4, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Names the instances by lane count: 2Lanes, 4Lanes and 8Lanes.
                           return std::to_string(info.param) + "Lanes";
                         });

// A design is skipped while nothing it depends on has changed; a filter
// whose fields were written in between is designed again.
TEST(EqualiserEngineDesigns, AFilterChangedBehindTheCacheIsDesignedAgain)
{
  auto engine = std::make_unique<EqualiserEngine>();
  engine->settings.highBoostDb[0] = 11.0;
  engine->DesignFilters(48000.0);
  const StateVariableFilter designed = engine->bell.filter[0];
  // Two fields are overwritten without touching the settings or the rate. The second design must
  // still restore the whole record, state fields included, byte for byte.
  engine->bell.filter[0].a1 = 0.0;
  engine->bell.filter[0].A = 1.0;
  engine->DesignFilters(48000.0);
  EXPECT_EQ(std::memcmp(&engine->bell.filter[0], &designed, sizeof designed), 0);
}

} // namespace
