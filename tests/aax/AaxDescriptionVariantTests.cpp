/*
 * Calls DescribeAaxEffect directly on altered copies of the compiled-in description and checks the
 * host calls the recording host logs. The fixture installs that host's services as the global host
 * services for each test and clears them afterwards. NamingCalls takes the calls after the first
 * one (the new descriptor) up to the first "AddCategory 1". The last test fills setup info from
 * channel counts instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/aax/AAX_IHostServices.h"
#include "platform/aax/AaxHostCollection.h"
#include "plugin/AaxEffectDescription.h"
#include "tools/host/AaxRecordingHost.h"

namespace {

using Calls = std::vector<std::string>;

class AaxDescriptionVariants : public ::testing::Test
{
protected:
  AaxDescriptionVariants() { AAX_IHostServices::Set(&host.Services()); }
  // Cleared on teardown, so nothing keeps using this test's host after it is destroyed.
  ~AaxDescriptionVariants() override { AAX_IHostServices::Set(nullptr); }

  AAX_Result Describe(const AaxEffectDescription& description)
  {
    AaxHostCollection collection(host.Collection());
    return DescribeAaxEffect(&collection, description);
  }

  // The calls between the new descriptor and the category.
  Calls NamingCalls() const
  {
    const auto category = std::find(host.calls.begin(), host.calls.end(), "AddCategory 1");
    EXPECT_NE(category, host.calls.end());
    // Skips the first recorded call, the descriptor's creation. If the category is missing, the
    // range runs to the end.
    return Calls(host.calls.begin() + 1, category);
  }

  aaxhost::AaxRecordingHost host;
};

TEST_F(AaxDescriptionVariants, EachLineOfTheNameUpToAnEmptyOneIsAName)
{
  struct Case
  {
    const char* name;
    Calls calls;
  };
  // The name is split at newlines into an AddName and AddPackageName pair per line, stopping at
  // the first empty line. A leading empty line or an empty name yields no names.
  const Case cases[] = {
    {"Tavrel\nTvr", {"AddName Tavrel", "AddPackageName Tavrel", "AddName Tvr", "AddPackageName Tvr"}},
    {"\nTavrel", {}},
    {"Tavrel\n", {"AddName Tavrel", "AddPackageName Tavrel"}},
    {"Tavrel\n\nTvr", {"AddName Tavrel", "AddPackageName Tavrel"}},
    {"", {}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::PrintToString(std::string(c.name)));
    host.calls.clear();
    AaxEffectDescription description = kTavrelAaxEffect;
    description.pluginName = c.name;
    EXPECT_EQ(Describe(description), AAX_SUCCESS);
    EXPECT_EQ(NamingCalls(), c.calls);
    // Whatever the name, the package version is still the last call.
    EXPECT_EQ(host.calls.back(), "SetPackageVersion 0x10000");
  }
}

TEST_F(AaxDescriptionVariants, OutputBusesAfterTheFirstBecomeAuxStems)
{
  AaxEffectDescription description = kTavrelAaxEffect;
  description.channelIoSpec = "2-2.1.6";
  // The type id lists are cut to one entry, so exactly one component is described for the one I/O
  // spec.
  description.nativeTypeIds = description.nativeTypeIds.first(1);
  description.audioSuiteTypeIds = description.audioSuiteTypeIds.first(1);
  EXPECT_EQ(Describe(description), AAX_SUCCESS);
  ASSERT_EQ(host.descriptors.front()->components.size(), 1u);
  const aaxhost::RecordedComponent& component = *host.descriptors.front()->components.front();
  EXPECT_EQ(component.audioOutputs, std::vector<uint32_t>{AAX_eStemFormat_Stereo});
  const std::vector<std::pair<std::string, uint32_t>> expected = {{"Output 2", AAX_eStemFormat_Mono},
                                                                  {"Output 3", AAX_eStemFormat_6Channel}};
  EXPECT_EQ(component.auxOutputStems, expected);
}

TEST(AaxStemFormats, ChannelCountsTheKitKnows)
{
  AaxSetupInfo setupInfo;
  // 16 channels has a known stem format, while 11 has none, so the input comes out as None.
  FillAaxSetupInfo(iplug::IOConfig{{11}, {16}}, 1, 2, setupInfo);
  EXPECT_EQ(setupInfo.mInputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(setupInfo.mOutputStemFormat, AAX_eStemFormat_16Channel);
  EXPECT_EQ(setupInfo.mHybridInputStemFormat, 0xFF9C0000u);
  EXPECT_EQ(setupInfo.mInputMIDINodeName, "Tavrel Midi");
  EXPECT_EQ(setupInfo.mInputMIDIChannelMask, 1u);
  EXPECT_EQ(setupInfo.mGlobalMIDINodeName, "GlobalMIDI");
  EXPECT_TRUE(setupInfo.mNeedsTransport);
}

} // namespace
