#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/ParamIndex.h"
#include "plugin/Tavrel.h"
#include "tests/support/Noise.h"

// An instance as a VST3 host leaves it after initialisation and set-up.
class TavrelFixture : public ::testing::Test
{
protected:
  TavrelFixture() { Start(48000.0); }

  void Start(double sampleRate)
  {
    plugin = std::make_unique<Tavrel>(iplug::InstanceInfo{});
    plugin->OnHostInitialized();
    ASSERT_TRUE(plugin->SetupProcessing(sampleRate, 512, 1));
  }

  // A host change of one parameter, as the automation pass delivers it.
  void Set(int paramIdx, double value)
  {
    plugin->WriteParamValue(paramIdx, value);
    plugin->OnParamChange(paramIdx, iplug::kHost, 0);
  }

  // Runs a stereo block through the kit's block call.
  void Process(std::vector<double>& left, std::vector<double>& right, std::vector<double>& outLeft,
               std::vector<double>& outRight)
  {
    double* in[2] = {left.data(), right.data()};
    double* out[2] = {outLeft.data(), outRight.data()};
    plugin->ProcessHostBlock(in, 2, out, 2, static_cast<int>(left.size()));
  }

  std::unique_ptr<Tavrel> plugin;
};
