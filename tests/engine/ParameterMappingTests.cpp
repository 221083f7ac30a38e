#include <gtest/gtest.h>

#include "engine/ParameterMapping.h"
#include "plugin/ParamIndex.h"

namespace {

TEST(ParameterMapping, KnobsConvertIntoTheirUnits)
{
  EngineSettings s;
  ApplySettingChange(s, kLmHighBoost, 10.0);
  EXPECT_EQ(s.highBoostDb[0], 22.0);
  ApplySettingChange(s, kLmHighBoost, 5.0);
  EXPECT_EQ(s.highBoostDb[0], 11.0);
  ApplySettingChange(s, kRsHighAtten, 10.0);
  EXPECT_EQ(s.highAttenDb[1], -20.0);
  ApplySettingChange(s, kRsLowBoost, 3.3);
  EXPECT_EQ(s.lowBoost[1], 3.3);
  ApplySettingChange(s, kLmLowAtten, 7.1);
  EXPECT_EQ(s.lowAtten[0], 7.1);

  const std::pair<double, double> bandwidths[] = {{0.0, 0.8}, {5.0, 0.6}, {10.0, 0.4}};
  for (auto [bandwidth, q] : bandwidths)
  {
    ApplySettingChange(s, kLmHighBandwidth, bandwidth);
    EXPECT_DOUBLE_EQ(s.bandwidthQ[0].result, q);
    EXPECT_EQ(s.bandwidthQ[0].value, bandwidth);
    EXPECT_EQ(s.bandwidthQ[0].outputStart, 0.8);
    EXPECT_EQ(s.bandwidthQ[0].outputRange, 0.4);
  }

  ApplySettingChange(s, kRsOutput, -12.0);
  EXPECT_NEAR(s.outputGain[1], 0.251189, 1e-6);
  ApplySettingChange(s, kRsOutput, 0.0);
  EXPECT_EQ(s.outputGain[1], 1.0);
  ApplySettingChange(s, kRsOutput, 12.0);
  EXPECT_NEAR(s.outputGain[1], 3.981072, 1e-6);
}

TEST(ParameterMapping, SelectorsPickTheirVoicing)
{
  EngineSettings s;
  ApplySettingChange(s, kLmLowFreq, 2.0);
  EXPECT_EQ(s.lowBoostCorner[0], 1750.0);
  EXPECT_EQ(s.lowAttenCorner[0], 6075.0);
  EXPECT_EQ(s.lowBoostCorner[1], 420.0);
  EXPECT_EQ(s.lowAttenCorner[1], 1450.0);

  const int bell[] = {2963, 3995, 5012, 7994, 10032, 12061, 16000};
  for (int n = 0; n < 7; ++n)
  {
    ApplySettingChange(s, kRsHighFreq, n);
    EXPECT_EQ(s.bellFrequency[1], bell[n]);
  }
  const int shelf[] = {2000, 4000, 7000};
  for (int n = 0; n < 3; ++n)
  {
    ApplySettingChange(s, kRsHighAttenFreq, n);
    EXPECT_EQ(s.shelfFrequency[1], shelf[n]);
  }
}

TEST(ParameterMapping, SwitchSensesRunAgainstTheValues)
{
  EngineSettings s;
  struct Case { int index; double value; int32_t EngineSettings::*field; int32_t expected; };
  const Case cases[] = {
    {kMidSide, 0, &EngineSettings::midSide, 1},
    {kMidSide, 1, &EngineSettings::midSide, 0},
    {kLink, 0, &EngineSettings::linked, 1},
    {kLink, 1, &EngineSettings::linked, 0},
    {kOversampling, 1, &EngineSettings::oversamplingFactor, 2},
    {kOversampling, 1, &EngineSettings::dryDelayLength, 80},
    {kOversampling, 0, &EngineSettings::oversamplingFactor, 0},
    {kOversampling, 0, &EngineSettings::dryDelayLength, 16},
  };
  for (const Case& c : cases)
  {
    ApplySettingChange(s, c.index, c.value);
    EXPECT_EQ(s.*c.field, c.expected) << c.index << " = " << c.value;
  }

  ApplySettingChange(s, kLmBypass, 0);
  EXPECT_EQ(s.channelIn[0], 0);
  EXPECT_EQ(s.channelIn[1], 1);
}

TEST(ParameterMapping, IndicesOutsideTheTableChangeNothing)
{
  EngineSettings s;
  const EngineSettings before = s;
  for (int index : {-1, 23, 1000})
    ApplySettingChange(s, index, 1.0);
  EXPECT_TRUE(s == before);
}

// The settings start as the images of the defaults: mapping every default must not change them.
TEST(ParameterMapping, StartingSettingsAreTheImagesOfTheDefaults)
{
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
    mapped.bandwidthQ[ch] = MapBandwidthQ(3.0);
  }
  mapped.linked = 0;
  mapped.midSide = 1;
  mapped.oversamplingFactor = 2;
  for (int i = 0; i < kParamCount; ++i)
    ApplySettingChange(mapped, i, defaults[i]);
  EXPECT_TRUE(mapped == EngineSettings{});
}

} // namespace
