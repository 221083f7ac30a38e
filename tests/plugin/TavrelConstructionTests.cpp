/*
 * Checks a newly built Tavrel: every parameter sits at its default, and each filter, decimator,
 * FIR and dry-delay state is in its creation state on both channels. It also checks the identity,
 * editor bounds, presets and bus layouts the instance reports. Further tests confirm that
 * OnHostInitialized runs the change handler over every parameter, by comparing the engine settings
 * with ones built through ApplySettingChange. Deleting through either base frees the whole object,
 * as LastFreedAddress shows.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ParameterMapping.h"
#include "plugin/ParamIndex.h"
#include "plugin/Tavrel.h"
#include "tests/support/AllocationCounter.h"

namespace {

bool AllZero(const double* begin, const double* end)
{
  return std::all_of(begin, end, [](double v) { return v == 0.0; });
}

bool AtCreation(const StateVariableFilter& f)
{
  // Creation state means every coefficient and all filter memory at zero, with A and sqrtA at 1.
  return f.a1 == 0 && f.a2 == 0 && f.a3 == 0 && f.m0 == 0 && f.m1 == 0 && f.m2 == 0 && f.A == 1.0 &&
         f.sqrtA == 1.0 && f.ic1eq == 0 && f.ic2eq == 0 && f.node1 == 0 && f.node2 == 0 && f.node3 == 0;
}

TEST(TavrelConstruction, StartsWithDefaultsAndSilentFilters)
{
  Tavrel plugin{iplug::InstanceInfo{}};
  for (int i = 0; i < kParamCount; ++i)
    EXPECT_EQ(plugin.ReadParamValue(i), plugin.GetParam(i)->GetDefault()) << i;

  const EqualiserEngine& e = plugin.Engine();
  EXPECT_EQ(e.antiDenormal, 1e-15);
  for (int k = 0; k < 2; ++k)
  {
    // k runs over the two channels, and every filter pair is checked on each.
    for (const FilterPair* pair : {&e.lowBoost, &e.lowAtten, &e.bell, &e.shelf, &e.bellLowPass, &e.dcHighPass})
      EXPECT_TRUE(AtCreation(pair->filter[k]));
    for (int n = 0; n < 65; ++n)
      EXPECT_EQ(e.bellDecimator[k].history[n], 0.0);
    EXPECT_TRUE(AllZero(std::begin(e.bellDecimator[k].coefficients), std::end(e.bellDecimator[k].coefficients)));
    for (const HalfbandFir* pair : {e.upsampleFir, e.downsampleFir})
    {
      EXPECT_EQ(pair[k].offset, 1e-15);
      for (int n = 0; n < 129; ++n)
        EXPECT_EQ(pair[k].history[n], 0.0);
      EXPECT_TRUE(AllZero(std::begin(pair[k].coefficients), std::end(pair[k].coefficients)));
    }
    const DryDelayLine& line = e.dryDelay[k];
    EXPECT_EQ(line.writeIndex, 0);
    EXPECT_EQ(line.lastOutput, 0.0);
    EXPECT_EQ(line.gain, 1.0f);
    EXPECT_TRUE(AllZero(std::begin(line.buffer), std::end(line.buffer)));
  }
  EXPECT_TRUE(e.settings == EngineSettings{});
}

TEST(TavrelConstruction, ReportsItsConfiguration)
{
  Tavrel plugin{iplug::InstanceInfo{}};
  EXPECT_STREQ(plugin.GetPluginName(), "Tavrel");
  EXPECT_STREQ(plugin.GetMfrName(), "Morvanth");
  EXPECT_EQ(plugin.GetPluginVersion(), 0x00010000);
  // Four characters packed into an int, the first in the top byte.
  EXPECT_EQ(plugin.GetUniqueID(), 'T' << 24 | 'v' << 16 | 'r' << 8 | '1');
  EXPECT_EQ(plugin.GetMfrID(), 'M' << 24 | 'r' << 16 | 'v' << 8 | 'n');
  EXPECT_EQ(plugin.GetEditorWidth(), 1024);
  EXPECT_EQ(plugin.GetEditorHeight(), 638);
  // Width may range from 512 to 2048 and height from 319 to 1276, around the default 1024 x 638.
  EXPECT_EQ(plugin.GetMinWidth(), 512);
  EXPECT_EQ(plugin.GetMaxWidth(), 2048);
  EXPECT_EQ(plugin.GetMinHeight(), 319);
  EXPECT_EQ(plugin.GetMaxHeight(), 1276);
  ASSERT_EQ(plugin.NPresets(), 1);
  EXPECT_EQ(plugin.GetPresetName(0), "empty");
  ASSERT_EQ(plugin.NIOConfigs(), 2);
  EXPECT_EQ(plugin.GetIOConfig(0).inputBuses, std::vector<int>{1});
  EXPECT_EQ(plugin.GetIOConfig(0).outputBuses, std::vector<int>{1});
  EXPECT_EQ(plugin.GetIOConfig(1).inputBuses, std::vector<int>{2});
  EXPECT_EQ(plugin.GetIOConfig(1).outputBuses, std::vector<int>{2});
  EXPECT_EQ(plugin.GetLatency(), 0);
  EXPECT_EQ(plugin.GetSampleRate(), 48000.0);
  EXPECT_TRUE(plugin.HasUI());
  EXPECT_TRUE(plugin.DoesStateChunks());
  EXPECT_TRUE(plugin.mMakeGraphicsFunc);
  EXPECT_TRUE(plugin.mLayoutFunc);
  // A fresh instance remembers no editor size, so all three fields are zero.
  EXPECT_EQ(plugin.GetRememberedEditorSize().width, 0);
  EXPECT_EQ(plugin.GetRememberedEditorSize().height, 0);
  EXPECT_EQ(plugin.GetRememberedEditorSize().scale, 0.0f);
}

TEST(TavrelConstruction, InitialisationRunsTheHandlerForEveryParameter)
{
  // The handler's effect is visible in the settings: run the pass over
  // non-default values and see every field follow.
  Tavrel plugin{iplug::InstanceInfo{}};
  const double values[kParamCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, -3, 4, 1, 2, 3, 4, 0, 1, 0, 0, 1, 0, 1};
  for (int i = 0; i < kParamCount; ++i)
    plugin.WriteParamValue(i, values[i]);
  plugin.OnHostInitialized();
  EngineSettings expected;
  for (int i = 0; i < kParamCount; ++i)
    ApplySettingChange(expected, i, values[i]);
  EXPECT_TRUE(plugin.Engine().settings == expected);
}

TEST(TavrelConstruction, DeletesTheWholeObjectThroughEitherBase)
{
  {
    Tavrel* plugin = new Tavrel(iplug::InstanceInfo{});
    iplug::IPlugProcessor* processor = plugin;
    // Tavrel has more than one base, so this pointer differs from the object's address; deleting
    // through it must still free the address new returned.
    ASSERT_NE(static_cast<void*>(processor), static_cast<void*>(plugin));
    delete processor;
    // LastFreedAddress is the pointer the replaced global operator delete received last.
    EXPECT_EQ(LastFreedAddress(), static_cast<void*>(plugin));
  }
  {
    Tavrel* plugin = new Tavrel(iplug::InstanceInfo{});
    iplug::IEditorDelegate* delegate = plugin;
    delete delegate;
    EXPECT_EQ(LastFreedAddress(), static_cast<void*>(plugin));
  }
}

} // namespace
