#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tools/host/AaxBundle.h"
#include "tools/host/AaxEffect.h"
#include "tools/host/AaxRecordingHost.h"

// The built bundle, loaded once for a test program, started with a recording
// host's services.
class AaxBundleTest : public ::testing::Test
{
protected:
  static const aaxhost::AaxBundle& Bundle()
  {
    static aaxhost::AaxBundle bundle(TAVREL_AAX_BUNDLE_PATH);
    return bundle;
  }

  AaxBundleTest() { EXPECT_EQ(Bundle().Startup(&host.Services()), AAX_SUCCESS); }
  ~AaxBundleTest() override { Bundle().Shutdown(); }

  AAX_Result Register() { return Bundle().RegisterPlugin(&host.Collection()); }

  // A registered bundle's effect in one configuration (0 mono, 1 stereo),
  // initialised at the sample rate.
  std::unique_ptr<aaxhost::AaxEffect> MakeEffect(int configuration, double sampleRate = 48000.0)
  {
    if (host.descriptors.empty())
    {
      EXPECT_EQ(Register(), AAX_SUCCESS);
    }
    auto effect = std::make_unique<aaxhost::AaxEffect>(*host.descriptors.front(), configuration);
    EXPECT_EQ(effect->Initialize(sampleRate), AAX_SUCCESS);
    return effect;
  }

  aaxhost::AaxRecordingHost host;
};
