/*
 * Checks ApplySettingChange, which writes one parameter's value into EngineSettings. The tests
 * cover unit conversions of knobs, the sense of switches, indices outside the table being ignored,
 * and the defaults reproducing a default-built EngineSettings. DesignedFor builds an
 * EqualiserEngine at 48 kHz after one selector change and one knob at full. Gain from
 * FilterResponse.h then finds where the bell peaks, where the shelf cuts and where the low bands'
 * corners fall.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/EqualiserEngine.h"
#include "engine/ParameterMapping.h"
#include "plugin/ParamIndex.h"
#include "tests/engine/FilterResponse.h"

namespace {

constexpr double kRate = 48000.0;

TEST(ParameterMapping, KnobsConvertIntoTheirUnits)
{
  EngineSettings s;
  // High boost runs 2.2 dB per knob step: 10 gives 22 dB and 5 gives 11, compared exactly.
  ApplySettingChange(s, kLmHighBoost, 10.0);
  EXPECT_EQ(s.highBoostDb[0], 22.0);
  ApplySettingChange(s, kLmHighBoost, 5.0);
  EXPECT_EQ(s.highBoostDb[0], 11.0);
  // High attenuation runs -2 dB per step, so 10 gives -20 dB; the low knobs are stored as they
  // come.
  ApplySettingChange(s, kRsHighAtten, 10.0);
  EXPECT_EQ(s.highAttenDb[1], -20.0);
  ApplySettingChange(s, kRsLowBoost, 3.3);
  EXPECT_EQ(s.lowBoost[1], 3.3);
  ApplySettingChange(s, kLmLowAtten, 7.1);
  EXPECT_EQ(s.lowAtten[0], 7.1);

  // The bandwidth record maps knob 0 to 10 downward from outputStart 0.8 over outputRange 0.4:
  // knob 5 gives 0.8 - 0.5 * 0.4 = 0.6.
  const std::pair<double, double> bandwidths[] = {{0.0, 0.8}, {5.0, 0.6}, {10.0, 0.4}};
  for (auto [bandwidth, q] : bandwidths)
  {
    ApplySettingChange(s, kLmHighBandwidth, bandwidth);
    EXPECT_DOUBLE_EQ(s.bandwidthQ[0].result, q);
    EXPECT_EQ(s.bandwidthQ[0].value, bandwidth);
    EXPECT_EQ(s.bandwidthQ[0].outputStart, 0.8);
    EXPECT_EQ(s.bandwidthQ[0].outputRange, 0.4);
  }

  // Output decibels become amplitude as 10^(dB / 20): -12 dB gives 0.251189 and +12 dB gives
  // 3.981072.
  ApplySettingChange(s, kRsOutput, -12.0);
  EXPECT_NEAR(s.outputGain[1], 0.251189, 1e-6);
  ApplySettingChange(s, kRsOutput, 0.0);
  EXPECT_EQ(s.outputGain[1], 1.0);
  ApplySettingChange(s, kRsOutput, 12.0);
  EXPECT_NEAR(s.outputGain[1], 3.981072, 1e-6);
}

double Decibels(double gain) { return 20.0 * std::log10(gain); }

// The filters designed at 48 kHz for one selector position of channel 0,
// the band's knob turned fully.
std::unique_ptr<EqualiserEngine> DesignedFor(int selector, int position, int knob)
{
  auto engine = std::make_unique<EqualiserEngine>();
  // Selector and knob are both written before DesignFilters, which designs from the settings as
  // they stand.
  ApplySettingChange(engine->settings, selector, position);
  ApplySettingChange(engine->settings, knob, 10.0);
  engine->DesignFilters(kRate);
  return engine;
}

// Each selector's choices sound where their labels say: the texts a host
// shows, "3kHz" to "16kHz", "5kHz" to "20kHz", "20Hz" to "100Hz".
TEST(ParameterMapping, SelectorsPlaceTheBandsWhereTheirLabelsSay)
{
  const double bellLabels[] = {3000, 4000, 5000, 8000, 10000, 12000, 16000};
  for (int position = 0; position < 7; ++position)
  {
    SCOPED_TRACE(testing::Message() << "high frequency " << position);
    const auto engine = DesignedFor(kLmHighFreq, position, kLmHighBoost);
    // The bell ticks twice per frame.
    auto bell = [&](double hz) { return Gain(engine->bell.filter[0], hz / (2.0 * kRate)); };
    // Scans 1 kHz to 23 kHz in 5 Hz steps for the loudest point; the 1.5% tolerance allows 45 Hz
    // either side of 3 kHz.
    double peak = 1000.0;
    for (double hz = 1000.0; hz < 23000.0; hz += 5.0)
      peak = bell(hz) > bell(peak) ? hz : peak;
    EXPECT_NEAR(peak, bellLabels[position], 0.015 * bellLabels[position]);
    // 9.68 dB is ReferenceEngine's bell gain at full boost, Q times 1.1 times the boost: 0.4 * 1.1
    // * 22, where 0.4 is what a bandwidth of 10 gives.
    EXPECT_NEAR(Decibels(bell(peak)), 9.68, 0.01) << "full boost at the widest bandwidth";
  }

  // The shelf has cut three quarters of its depth by its label, a quarter at
  // most a decade below.
  const double shelfLabels[] = {5000, 10000, 20000};
  for (int position = 0; position < 3; ++position)
  {
    SCOPED_TRACE(testing::Message() << "high attenuation frequency " << position);
    const auto engine = DesignedFor(kLmHighAttenFreq, position, kLmHighAtten);
    auto shelf = [&](double hz) { return Decibels(Gain(engine->shelf.filter[0], hz / kRate)); };
    // Three quarters of the 20 dB cut is 15 dB and a quarter is 5 dB; at 0.499 of the rate, near
    // Nyquist, the full 20 dB is expected within 1 dB.
    EXPECT_LT(shelf(shelfLabels[position]), -15.0);
    EXPECT_GT(shelf(shelfLabels[position] / 10.0), -5.0);
    EXPECT_NEAR(shelf(0.499 * kRate), -20.0, 1.0);
  }

  // At full boost the low band's corner (-3 dB) lies between its label and
  // the next one up.
  const double lowLabels[] = {20, 30, 60, 100, 200};
  double lastAttenCorner = 0.0;
  // Only four positions are checked, because each needs the next label up as its upper bound.
  for (int position = 0; position < 4; ++position)
  {
    SCOPED_TRACE(testing::Message() << "low frequency " << position);
    const auto engine = DesignedFor(kLmLowFreq, position, kLmLowBoost);
    auto corner = [&](const StateVariableFilter& filter) {
      // Walks up from 1 Hz in 0.5 Hz steps to the first frequency whose gain falls to sqrt(0.5),
      // the -3 dB point.
      double hz = 1.0;
      while (Gain(filter, hz / kRate) > std::sqrt(0.5))
        hz += 0.5;
      return hz;
    };
    // At full boost ReferenceEngine's low-boost factor is 2 - 10 / 10 = 1, so this filter is
    // designed at lowBoostCorner itself.
    const double boostCorner = corner(engine->lowBoost.filter[0]);
    EXPECT_GE(boostCorner, lowLabels[position]);
    EXPECT_LT(boostCorner, lowLabels[position + 1]);
    // The attenuation corner is only required to rise with the position.
    const double attenCorner = corner(engine->lowAtten.filter[0]);
    EXPECT_GT(attenCorner, lastAttenCorner);
    lastAttenCorner = attenCorner;
  }
}

TEST(ParameterMapping, SwitchSensesRunAgainstTheValues)
{
  EngineSettings s;
  // A pointer to member lets one table check fields with different names. kOversamplingOn sets the
  // factor to 2 and the dry delay to 80; kOversamplingOff sets them to 0 and 16.
  struct Case { int index; double value; int32_t EngineSettings::*field; int32_t expected; };
  const Case cases[] = {
    {kMidSide, kMidSideOn, &EngineSettings::midSide, 1},
    {kMidSide, kMidSideOff, &EngineSettings::midSide, 0},
    {kLink, kLinkOn, &EngineSettings::linked, 1},
    {kLink, kLinkOff, &EngineSettings::linked, 0},
    {kOversampling, kOversamplingOn, &EngineSettings::oversamplingFactor, 2},
    {kOversampling, kOversamplingOn, &EngineSettings::dryDelayLength, 80},
    {kOversampling, kOversamplingOff, &EngineSettings::oversamplingFactor, 0},
    {kOversampling, kOversamplingOff, &EngineSettings::dryDelayLength, 16},
  };
  for (const Case& c : cases)
  {
    ApplySettingChange(s, c.index, c.value);
    EXPECT_EQ(s.*c.field, c.expected) << c.index << " = " << c.value;
  }

  // Setting channel 0's bypass to kChannelOut clears only its own flag; channel 1 keeps 1.
  ApplySettingChange(s, kLmBypass, kChannelOut);
  EXPECT_EQ(s.channelIn[0], 0);
  EXPECT_EQ(s.channelIn[1], 1);
}

TEST(ParameterMapping, IndicesOutsideTheTableChangeNothing)
{
  EngineSettings s;
  const EngineSettings before = s;
  // Each index is below zero or beyond the table, and afterwards the whole settings must still
  // compare equal.
  for (int index : {-1, 23, 1000})
    ApplySettingChange(s, index, 1.0);
  EXPECT_TRUE(s == before);
}

// The settings start as the images of the defaults: mapping every default must not change them.
TEST(ParameterMapping, StartingSettingsAreTheImagesOfTheDefaults)
{
  // One default per parameter index, in index order.
  const double defaults[kParamCount] = {0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 2, 2, 1, 1, 0, 1, 0};
  // Start from settings unlike any default, so every field the mapping misses shows.
  EngineSettings mapped;
  mapped.dryDelayLength = 80;
  for (int ch = 0; ch < 2; ++ch)
  {
    mapped.lowBoost[ch] = mapped.lowAtten[ch] = mapped.highBoostDb[ch] = mapped.highAttenDb[ch] = 5.0;
    mapped.bellFrequency[ch] = mapped.shelfFrequency[ch] = 1;
    mapped.outputGain[ch] = mapped.lowAttenCorner[ch] = mapped.lowBoostCorner[ch] = 5.0;
    mapped.channelIn[ch] = 0;
    // A bandwidth record mapped from 3.0 rather than from a default.
    mapped.bandwidthQ[ch] = MapBandwidthQ(3.0);
  }
  mapped.linked = 0;
  mapped.midSide = 1;
  mapped.oversamplingFactor = 2;
  // Every index gets its default, so any field still unlike EngineSettings{} is one the mapping
  // never writes, or writes to something other than its starting value.
  for (int i = 0; i < kParamCount; ++i)
    ApplySettingChange(mapped, i, defaults[i]);
  EXPECT_TRUE(mapped == EngineSettings{});
}

} // namespace
