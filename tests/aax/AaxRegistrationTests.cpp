/*
 * Runs the bundle's registration export against a recording host and checks the exact order of
 * host calls. It also checks the recorded descriptor and per-configuration components, what
 * refused steps and a throwing component do, the module's other exports, and when the module may
 * unload. The expected call lists are fragments joined in order by Join. Each test's host is
 * started by the fixture, except the refusal cases, which each start a fresh one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/aax/AaxBundleFixture.h"

namespace {

using Calls = std::vector<std::string>;

constexpr AAX_Result kRefusal = -20101;
// A second refusal code, so the expected result shows how two refusals combine: by bitwise OR.
constexpr AAX_Result kOtherRefusal = -20202;
// Recorded when an accumulated result is checked and found failed.
const std::string kAssert = "HandleAssertFailure err == AAX_SUCCESS";

// Call fragments in registration order; they are concatenated to form whole expected sequences.
const Calls kNamesAndCategory = {"NewDescriptor", "AddName Tavrel", "AddPackageName Tavrel", "AddCategory 1"};
const Calls kComponents = {"NewComponentDescriptor", "AddComponent", "NewComponentDescriptor", "AddComponent"};
const Calls kCallbacks = {"AddCreationCallback 0", "AddCreationCallback 1"};
const Calls kEffect = {"AddEffect com.Morvanth.aax.Tavrel"};
const Calls kCollectionNames = {"SetManufacturerName Morvanth", "SetPackageVersion 0x10000"};

Calls Join(std::initializer_list<Calls> parts)
{
  Calls calls;
  for (const Calls& part : parts)
    calls.insert(calls.end(), part.begin(), part.end());
  return calls;
}

class AaxRegistration : public AaxBundleTest
{
};

TEST_F(AaxRegistration, DescribesTheCompiledInEffectInOrder)
{
  EXPECT_EQ(Register(), AAX_SUCCESS);
  // The order is naming and category, two components, two creation callbacks, the effect, and then
  // the collection's manufacturer and version.
  EXPECT_EQ(host.calls, Join({kNamesAndCategory, kComponents, kCallbacks, kEffect, kCollectionNames}));
  ASSERT_EQ(host.effects.size(), 1u);
  // The effect is added with the same descriptor the host created.
  EXPECT_EQ(host.effects[0].second, host.descriptors.front().get());
  EXPECT_EQ(host.packageNames, Calls{"Tavrel"});
  EXPECT_EQ(host.manufacturerName, "Morvanth");
  EXPECT_EQ(host.packageVersion, 0x10000u);
  const aaxhost::RecordedDescriptor& descriptor = *host.descriptors.front();
  EXPECT_EQ(descriptor.names, Calls{"Tavrel"});
  EXPECT_EQ(descriptor.categories, std::vector<uint32_t>{AAX_ePlugInCategory_EQ});
  ASSERT_EQ(descriptor.creationCallbacks.size(), 2u);
  EXPECT_EQ(descriptor.creationCallbacks[0].creationId, 0);
  EXPECT_EQ(descriptor.creationCallbacks[1].creationId, 1);
}

TEST_F(AaxRegistration, EachConfigurationGetsItsComponent)
{
  struct Expected
  {
    uint32_t stemFormat;
    const char* nativeId;
    const char* audioSuiteId;
  };
  // Stem format and four-character native and AudioSuite ids, one entry per configuration.
  const Expected expected[] = {{0x1, "IEF1", "IEA1"}, {0x10002, "IEF2", "IEA2"}};

  ASSERT_EQ(Register(), AAX_SUCCESS);
  const aaxhost::RecordedDescriptor& descriptor = *host.descriptors.front();
  ASSERT_EQ(descriptor.components.size(), 2u);
  for (size_t i = 0; i < 2; ++i)
  {
    SCOPED_TRACE(i);
    const aaxhost::RecordedComponent& component = *descriptor.components[i];
    EXPECT_EQ(component.audioInputs, std::vector<uint32_t>{expected[i].stemFormat});
    EXPECT_EQ(component.audioOutputs, std::vector<uint32_t>{expected[i].stemFormat});
    EXPECT_TRUE(component.auxOutputStems.empty());
    EXPECT_TRUE(component.midiNodes.empty());
    EXPECT_EQ(component.transportNodes, Calls{"Transport"});
    // Compared as a whole map, so an extra or missing property also fails.
    const std::map<int32_t, uint32_t> properties = {
      {AAX_eProperty_ManufacturerID, TAVREL_AAX_FOUR_CHAR_CODE('M', 'r', 'v', 'n')},
      {AAX_eProperty_ProductID, TAVREL_AAX_FOUR_CHAR_CODE('T', 'v', 'r', '1')},
      {AAX_eProperty_PlugInID_Native, TAVREL_AAX_FOUR_CHAR_CODE(expected[i].nativeId[0], expected[i].nativeId[1],
                                                                expected[i].nativeId[2], expected[i].nativeId[3])},
      {AAX_eProperty_PlugInID_AudioSuite,
       TAVREL_AAX_FOUR_CHAR_CODE(expected[i].audioSuiteId[0], expected[i].audioSuiteId[1],
                                 expected[i].audioSuiteId[2], expected[i].audioSuiteId[3])},
    };
    EXPECT_EQ(component.properties, properties);
    EXPECT_NE(component.process, nullptr);
  }
  // Pins the byte order: the first character lands in the most significant byte.
  EXPECT_EQ(TAVREL_AAX_FOUR_CHAR_CODE('M', 'r', 'v', 'n'), 0x4D72766Eu);
}

TEST_F(AaxRegistration, ACollectionWithoutDescriptorsGetsNoFurtherCall)
{
  // With no descriptor made, registration stops right after asking for one.
  host.makesDescriptors = false;
  EXPECT_EQ(Register(), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(host.calls, Calls{"NewDescriptor"});
}

// A refused step is reported after every later check of the accumulated
// result; the manufacturer name and version are set whatever happened.
TEST_F(AaxRegistration, RefusedStepsAreReportedAndLeaveTheEffectOut)
{
  struct Case
  {
    const char* name;
    std::map<std::string, AAX_Result> refusals;
    AAX_Result result;
    Calls calls;
  };
  // Each component is followed by an assert report, because the accumulated result has already
  // failed by then.
  const Calls componentsReported = {"NewComponentDescriptor", "AddComponent", kAssert,
                                    "NewComponentDescriptor", "AddComponent", kAssert};
  // A failed accumulated result drops the AddEffect call and reports once more after the
  // callbacks. A refused AddEffect reports after it. A refused package name is not accumulated, so
  // nothing is reported.
  const Case cases[] = {
    {"refused name", {{"AddName Tavrel", kRefusal}}, kRefusal,
     Join({kNamesAndCategory, componentsReported, kCallbacks, {kAssert}, kCollectionNames})},
    {"refused name and category", {{"AddName Tavrel", kRefusal}, {"AddCategory 1", kOtherRefusal}},
     kRefusal | kOtherRefusal, Join({kNamesAndCategory, componentsReported, kCallbacks, {kAssert}, kCollectionNames})},
    {"refused editor callback", {{"AddCreationCallback 1", kRefusal}}, kRefusal,
     Join({kNamesAndCategory, kComponents, kCallbacks, {kAssert}, kCollectionNames})},
    {"refused effect", {{"AddEffect com.Morvanth.aax.Tavrel", kRefusal}}, kRefusal,
     Join({kNamesAndCategory, kComponents, kCallbacks, kEffect, {kAssert}, kCollectionNames})},
    {"refused package name goes unnoticed", {{"AddPackageName Tavrel", kRefusal}}, AAX_SUCCESS,
     Join({kNamesAndCategory, kComponents, kCallbacks, kEffect, kCollectionNames})},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A separate host per case, so refusals and recordings do not leak between cases.
    aaxhost::AaxRecordingHost refusing;
    refusing.refusals = c.refusals;
    ASSERT_EQ(Bundle().Startup(&refusing.Services()), AAX_SUCCESS);
    EXPECT_EQ(Bundle().RegisterPlugin(&refusing.Collection()), c.result);
    EXPECT_EQ(refusing.calls, c.calls);
    EXPECT_EQ(refusing.effects.empty(), c.result != AAX_SUCCESS);
    EXPECT_EQ(refusing.manufacturerName, "Morvanth");
    EXPECT_EQ(refusing.packageVersion, 0x10000u);
    // Every report points into the description source, with the failed condition's text and flag
    // 1.
    for (const aaxhost::RecordedAssertFailure& report : refusing.assertFailures)
    {
      EXPECT_TRUE(report.file.ends_with("plugin/AaxEffectDescription.cpp")) << report.file;
      EXPECT_GT(report.line, 0);
      EXPECT_EQ(report.text, "err == AAX_SUCCESS");
      EXPECT_EQ(report.flags, 1);
    }
  }
}

TEST_F(AaxRegistration, AFailingComponentEndsTheRegistrationWithItsCode)
{
  // Refuses the second configuration's audio input, which ends registration with an exception
  // instead of an accumulated result.
  host.refusals["AddAudioInput 0x10002"] = kRefusal;
  EXPECT_EQ(Register(), kRefusal);
  const Calls expected =
    Join({kNamesAndCategory, {"NewComponentDescriptor", "AddComponent", "NewComponentDescriptor"}});
  // The final call is checked separately, since its trace text is matched only by prefix.
  ASSERT_EQ(host.calls.size(), expected.size() + 1);
  EXPECT_EQ(Calls(host.calls.begin(), host.calls.end() - 1), expected);
  ASSERT_EQ(host.traces.size(), 1u);
  EXPECT_TRUE(host.traces[0].starts_with("AAXRegisterPlugin exception caught: AddAudioIn")) << host.traces[0];
  EXPECT_EQ(host.calls.back(), "Trace " + host.traces[0]);
  EXPECT_TRUE(host.effects.empty());
  // Unlike a refusal, the exception path skips the manufacturer name and version.
  EXPECT_FALSE(host.manufacturerName.has_value());
  EXPECT_FALSE(host.packageVersion.has_value());
}

TEST_F(AaxRegistration, TheOtherExportsAnswerWithoutAnEffect)
{
  uint64_t version = 0;
  EXPECT_EQ(Bundle().GetSDKVersion(&version), AAX_SUCCESS);
  EXPECT_EQ(version, TAVREL_AAX_API_VERSION);
  int32_t count = -1;
  EXPECT_EQ(Bundle().RegisterComponent(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 0);
  // Preset to non-null, so the check shows the export clears it.
  void* factory = &count;
  EXPECT_EQ(Bundle().GetClassFactory("any", &factory), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(factory, nullptr);

  EXPECT_EQ(Bundle().RegisterPlugin(nullptr), AAX_ERROR_NULL_OBJECT);
  TavrelAaxHostCollection otherVersion = host.Collection();
  otherVersion.apiVersion = TAVREL_AAX_API_VERSION + 1;
  // A null collection or a mismatched API version is turned away before any host call.
  EXPECT_EQ(Bundle().RegisterPlugin(&otherVersion), AAX_ERROR_INCOMPATIBLE_VERSION);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(AaxRegistration, TheModuleCanUnloadOnlyWithoutLiveObjects)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  EXPECT_EQ(Bundle().CanUnloadNow(), AAX_SUCCESS);
  const aaxhost::RecordedDescriptor& descriptor = *host.descriptors.front();
  // The GUI made by the creation callback counts as a live object, like the effect.
  auto* gui = static_cast<TavrelAaxEffectGui*>(descriptor.CreationCallback(AAX_eProcPtrID_Create_EffectGUI)->Create());
  ASSERT_NE(gui, nullptr);
  {
    aaxhost::AaxEffect effect(descriptor, 1);
    EXPECT_NE(Bundle().CanUnloadNow(), AAX_SUCCESS);
    // A second reference keeps the effect alive past the first release.
    EXPECT_EQ(effect.Functions().addRef(effect.Handle()), 2u);
    EXPECT_EQ(effect.Functions().release(effect.Handle()), 1u);
  }
  // The destroyed effect no longer counts, but the GUI still blocks unloading.
  EXPECT_NE(Bundle().CanUnloadNow(), AAX_SUCCESS);
  // Releasing the last reference frees the GUI, and only then may the module unload.
  EXPECT_EQ(gui->functions->release(gui), 0u);
  EXPECT_EQ(Bundle().CanUnloadNow(), AAX_SUCCESS);
}

} // namespace
