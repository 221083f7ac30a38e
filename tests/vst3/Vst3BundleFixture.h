#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "plugin/ParamIndex.h"
#include "tests/support/Noise.h"
#include "tests/support/WaitUntil.h"
#include "tools/host/Vst3ParameterChanges.h"
#include "tools/host/Vst3PluginInstance.h"

// The built Tavrel.vst3 loaded as a host loads it, and instances driven as a host drives them.
class Vst3Bundle : public testing::Test
{
protected:
  using Channels = vst3host::Vst3Channels<double>;

  static constexpr int kBlock = 512;
  static constexpr int kNumParams = 23;
  static constexpr Steinberg::Vst::ParamID kBypassId = 65536;
  // Parameter indices the tests set.
  static constexpr Steinberg::Vst::ParamID kLmLowBoost = 0, kLmHighBoost = 4, kLmOutput = 10, kLmLowFreq = 12,
                                           kLmBypass = 18, kRsBypass = 19, kLink = 20, kMidSide = 21,
                                           kOversampling = 22;

  // Created and initialised with the test's host context and handler.
  std::unique_ptr<vst3host::Vst3PluginInstance> MakeInstance()
  {
    return std::make_unique<vst3host::Vst3PluginInstance>(module.Factory(), classId, host, &handler);
  }

  // Arranged, set up at 48 kHz and started.
  std::unique_ptr<vst3host::Vst3PluginInstance> StartInstance(
    Steinberg::Vst::SpeakerArrangement arrangement = Steinberg::Vst::SpeakerArr::kStereo, int maxBlock = kBlock,
    Steinberg::int32 sampleSize = Steinberg::Vst::kSample64)
  {
    auto instance = MakeInstance();
    EXPECT_EQ(instance->SetArrangement(arrangement), Steinberg::kResultOk);
    EXPECT_EQ(instance->Setup(48000.0, maxBlock, sampleSize), Steinberg::kResultOk);
    instance->Start();
    return instance;
  }

  // Values every 32-bit sample can hold exactly, so both sample sizes see the same input.
  static Channels Noise(int nChannels, int nFrames, unsigned seed = 7)
  {
    return NoiseChannels<double, float>(nChannels, nFrames, seed, 0.5f);
  }

  static Channels Silence(int nChannels, int nFrames)
  {
    return Channels(static_cast<size_t>(nChannels), std::vector<double>(static_cast<size_t>(nFrames)));
  }

  // One block in 64-bit samples, the changes going with it; returns the output.
  static Channels ProcessBlock(vst3host::Vst3PluginInstance& instance, Channels input,
                               Steinberg::Vst::IParameterChanges* changes = nullptr)
  {
    Channels output = Silence(static_cast<int>(input.size()), static_cast<int>(input[0].size()));
    EXPECT_EQ(instance.Process(input, output, static_cast<Steinberg::int32>(input[0].size()), changes),
              Steinberg::kResultOk);
    return output;
  }

  // The plain values and the bypass flag of a saved state.
  static std::vector<double> SavedValues(const std::vector<unsigned char>& state)
  {
    std::vector<double> values(kNumParams);
    if (state.size() >= 12 + 8 * kNumParams)
      std::memcpy(values.data(), state.data() + 12, 8 * kNumParams);
    return values;
  }
  static Steinberg::int32 SavedFlag(const std::vector<unsigned char>& state)
  {
    Steinberg::int32 flag = -1;
    if (state.size() >= 4)
      std::memcpy(&flag, state.data() + state.size() - 4, 4);
    return flag;
  }

  vst3host::Vst3Module module{TAVREL_VST3_BUNDLE};
  vst3host::Vst3ClassId classId = module.AudioEffectClass().cid;
  vst3host::Vst3HostApplication host;
  vst3host::Vst3ComponentHandler handler;
};
