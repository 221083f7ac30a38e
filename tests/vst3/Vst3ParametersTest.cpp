/*
 * Drives the edit controller of a plug-in instance made by the bundle fixture and checks what a
 * host reads: the info of 24 parameters, display texts and typed values, conversions between plain
 * and normalized values, clamping on writes and refusal of unknown IDs. It then checks that every
 * interface queried from the component leads back to one object with one shared reference count.
 * It also checks that the unit, MIDI mapping, context and channel-info interfaces give fixed
 * answers, and that host objects handed to the instance are held while in use and released on
 * terminate.
 */
#include <cmath>
#include <limits>
#include <string>

#include "platform/vst3/Vst3Strings.h"
#include "platform/vst3/Vst3View.h"
#include "tests/support/ExpectedParameters.h"
#include "tests/vst3/Vst3BundleFixture.h"
#include "tools/host/Vst3Query.h"

// The parameters as a host reads and writes them through the edit controller, and the
// interfaces of the one object behind the component.

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::QueryInterface;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32 kAutomate = ParameterInfo::kCanAutomate;

std::u16string Wide(const char* text)
{
  // Zero-initialised so the characters after the converted text are NUL and the u16string built
  // from the array stops at the text's end.
  String128 wide{};
  Vst3Utf8ToUtf16(text, wide);
  return wide;
}

using Vst3Parameters = Vst3Bundle;

TEST_F(Vst3Parameters, HostsReadTheTableAsStored)
{
  auto instance = MakeInstance();
  IEditController& controller = *instance->controller;
  ASSERT_EQ(controller.getParameterCount(), 24);
  for (int32 i = 0; i < 24; ++i)
  {
    // The wrapper's own bypass comes after the plug-in's parameters.
    const bool bypass = i == kParamCount;
    const ExpectedParameter row =
      bypass ? ExpectedParameter{kBypassId, "Bypass", true, 0, 1, 0, "", 0.0} : kExpectedParameters[i];
    ParameterInfo info;
    // Filling the struct with 0xAB first means a field the controller fails to write, such as an
    // empty shortTitle without its terminator, shows up as a mismatch instead of passing on a
    // lucky zero.
    std::memset(&info, 0xAB, sizeof info);
    ASSERT_EQ(controller.getParameterInfo(i, info), kResultOk);
    // Plug-in parameter IDs equal their index in the table; the bypass row carries kBypassId
    // instead.
    EXPECT_EQ(info.id, static_cast<ParamID>(row.index));
    EXPECT_EQ(std::u16string(info.title), Wide(row.name)) << row.name;
    EXPECT_EQ(std::u16string(info.shortTitle), u"");
    EXPECT_EQ(std::u16string(info.units), Wide(row.label)) << row.name;
    // A stepped parameter reports max minus min steps, so a switch from 0 to 1 has one step; a
    // continuous one reports 0.
    EXPECT_EQ(info.stepCount, row.stepped ? static_cast<int32>(row.max - row.min) : 0) << row.name;
    EXPECT_EQ(info.defaultNormalizedValue, row.normalizedDefault) << row.name;
    EXPECT_EQ(info.unitId, kRootUnitId);
    EXPECT_EQ(info.flags, bypass ? kAutomate | ParameterInfo::kIsBypass : kAutomate) << row.name;
    // Before any write, the controller's current value is the table default.
    EXPECT_EQ(controller.getParamNormalized(info.id), row.normalizedDefault) << row.name;
  }
  ParameterInfo info{};
  // Both sides out of range are refused: 24 is one past the bypass, and -1 is below the first
  // index.
  EXPECT_EQ(controller.getParameterInfo(24, info), kInvalidArgument);
  EXPECT_EQ(controller.getParameterInfo(-1, info), kInvalidArgument);
}

TEST_F(Vst3Parameters, DisplayTextsAndTextEntryFollowTheToolkitRules)
{
  auto instance = MakeInstance();
  struct Shown { ParamID id; double normalized; const char* text; };
  // The rows for ID 0 fit plain = 10·n²: 0.5 shows 2.5 and √0.5 shows 5.0. Normalized values
  // outside 0 to 1 show as the nearest end, and NaN on ID 8 shows as its top, 10.0.
  for (const Shown& row : {Shown{0, 0.5, "2.5"}, Shown{0, std::sqrt(0.5), "5.0"}, Shown{10, 0.0, "-12.0"},
                           Shown{11, 0.5, "0.0"}, Shown{12, 1.0, "100Hz"}, Shown{12, 0.5, "60Hz"},
                           Shown{14, 1.0, "16kHz"}, Shown{16, 0.5, "10kHz"}, Shown{22, 1.0, "Oversampling On"},
                           Shown{18, 0.0, "0"}, Shown{20, 1.0, "1"}, Shown{kBypassId, 1.0, "1"},
                           Shown{4, 1.7, "10.0"}, Shown{4, -3.0, "0.0"}, Shown{8, kNaN, "10.0"}})
    EXPECT_EQ(instance->TextOfValue(row.id, row.normalized), row.text) << row.id << " " << row.normalized;

  struct Typed { ParamID id; const char* text; double normalized; };
  // Typed text goes back through the same shapes: "5" on ID 0 gives √(5/10) = √0.5, "-3.5" on ID
  // 10 lands linearly in -12..12 at 8.5/24, and "15", past that top, gives 1.0.
  for (const Typed& row : {Typed{16, "10kHz", 0.5}, Typed{12, "2.6", 1.0}, Typed{10, "-3.5", (-3.5 + 12.0) / 24.0},
                           Typed{10, "15", 1.0}, Typed{0, "5", std::sqrt(0.5)}, Typed{22, "Oversampling On", 1.0},
                           Typed{kBypassId, "1", 1.0}})
    EXPECT_EQ(instance->ValueOfText(row.id, row.text), row.normalized) << row.id << " " << row.text;
}

TEST_F(Vst3Parameters, PlainAndNormalisedValuesConvertByShape)
{
  auto instance = MakeInstance();
  IEditController& controller = *instance->controller;
  struct ToPlain { ParamID id; double normalized; double plain; };
  // The conversions agree with the display rows: ID 11 maps 0.5 to 0 and 1.0 to 12, 1.7 on ID 4
  // stops at 10.0, and the bypass turns 0.7 into 1.0.
  for (const ToPlain& row : {ToPlain{0, 0.5, 2.5}, ToPlain{11, 0.5, 0.0}, ToPlain{11, 1.0, 12.0}, ToPlain{12, 0.5, 2.0},
                             ToPlain{4, 1.7, 10.0}, ToPlain{0, -0.5, 0.0}, ToPlain{8, kNaN, 10.0},
                             ToPlain{kBypassId, 0.7, 1.0}})
    EXPECT_EQ(controller.normalizedParamToPlain(row.id, row.normalized), row.plain) << row.id << " " << row.normalized;

  struct ToNormalized { ParamID id; double plain; double normalized; };
  for (const ToNormalized& row : {ToNormalized{0, 5.0, std::sqrt(0.5)}, ToNormalized{0, 10.0, 1.0},
                                  ToNormalized{14, 9.0, 1.0}, ToNormalized{12, 2.5, 1.0}, ToNormalized{20, -0.4, 0.0},
                                  ToNormalized{10, kNaN, 0.5}})
    EXPECT_EQ(controller.plainParamToNormalized(row.id, row.plain), row.normalized) << row.id << " " << row.plain;

  // An unknown ID gives the value back.
  EXPECT_EQ(controller.normalizedParamToPlain(23, 0.25), 0.25);
  // 65537 is unknown as well, and plain 3.0 comes back unchanged rather than clamped.
  EXPECT_EQ(controller.plainParamToNormalized(65537, 3.0), 3.0);
}

TEST_F(Vst3Parameters, ControllerValuesStayInRangeAndUnknownIdsAreRefused)
{
  auto instance = MakeInstance();
  IEditController& controller = *instance->controller;
  struct Set { ParamID id; double value; double stored; };
  // Writes are clamped into 0 to 1: 1.5 stores 1.0 and -1.0 stores 0.0, while NaN on ID 8 stores
  // 1.0.
  for (const Set& row : {Set{3, 0.25, 0.25}, Set{3, 1.5, 1.0}, Set{3, -1.0, 0.0}, Set{8, 0.1, 0.1}, Set{8, kNaN, 1.0},
                         Set{kBypassId, 1.0, 1.0}})
  {
    EXPECT_EQ(controller.setParamNormalized(row.id, row.value), kResultOk);
    EXPECT_EQ(controller.getParamNormalized(row.id), row.stored) << row.id << " " << row.value;
  }
  // 23 counts as unknown: the bypass, though last in the table, is addressed by kBypassId.
  for (ParamID unknown : {23u, 1000u, 65535u, 65537u})
  {
    String128 text{};
    double value = 0.0;
    EXPECT_EQ(controller.setParamNormalized(unknown, 0.5), kResultFalse);
    // A refused write leaves nothing behind: reading the same unknown ID gives 0.0.
    EXPECT_EQ(controller.getParamNormalized(unknown), 0.0);
    EXPECT_EQ(controller.getParamStringByValue(unknown, 0.5, text), kResultFalse);
    EXPECT_EQ(controller.getParamValueByString(unknown, text, value), kResultFalse);
  }
  double value = 0.0;
  // A null string buffer in either direction is an invalid argument, even for a known ID.
  EXPECT_EQ(controller.getParamStringByValue(0, 0.5, nullptr), kInvalidArgument);
  EXPECT_EQ(controller.getParamValueByString(0, nullptr, value), kInvalidArgument);
}

TEST_F(Vst3Parameters, EveryInterfaceOfTheObjectLeadsBackToIt)
{
  auto instance = MakeInstance();
  FUnknown& component = *instance->component;
  // Each QueryInterface call here leaves one reference on the object, which the release loop below
  // gives back.
  FUnknown* identity = QueryInterface<FUnknown>(component);
  const std::vector<FUnknown*> parts = {
    identity,
    QueryInterface<IPluginBase>(component),
    QueryInterface<Vst::IComponent>(component),
    QueryInterface<Vst::IAudioProcessor>(component),
    QueryInterface<Vst::IProcessContextRequirements>(component),
    QueryInterface<Vst::IEditController>(component),
    QueryInterface<Vst::IEditController2>(component),
    QueryInterface<Vst::IUnitInfo>(component),
    QueryInterface<Vst::IConnectionPoint>(component),
    QueryInterface<Vst::IMidiMapping>(component),
    QueryInterface<Vst::ChannelContext::IInfoListener>(component),
  };
  // One count behind every part: each addRef through another part sees the last one's.
  const uint32 base = identity->addRef();
  for (size_t i = 0; i < parts.size(); ++i)
  {
    ASSERT_NE(parts[i], nullptr);
    EXPECT_EQ(QueryInterface<FUnknown>(*parts[i]), identity) << i;
    // Each pass adds two references, one from the FUnknown query and one from addRef, so addRef
    // returns base + 2i + 2: base + 2 for the first part, base + 4 for the second.
    EXPECT_EQ(parts[i]->addRef(), base + 2 * i + 2) << i;
  }
  for (FUnknown* part : parts)
  {
    // Three releases per part undo its own query, the FUnknown query in the loop and the addRef;
    // the final release undoes the addRef that produced base.
    part->release();
    part->release();
    part->release();
  }
  identity->release();

  for (const int8* unknown : {IPlugView::iid, IPluginFactory::iid, Vst::IComponentHandler::iid})
  {
    // The out-pointer starts non-null, pointing at itself, so the check below proves a refused
    // query writes nullptr.
    void* object = &object;
    EXPECT_EQ(component.queryInterface(unknown, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
  }
  // A null out-pointer is refused even for an ID the object supports.
  EXPECT_EQ(component.queryInterface(Vst::IComponent::iid, nullptr), kInvalidArgument);
}

TEST_F(Vst3Parameters, OneRootUnitNoMidiMappingNoTransportNeeds)
{
  auto instance = MakeInstance();
  auto* units = QueryInterface<IUnitInfo>(*instance->component);
  auto* midi = QueryInterface<IMidiMapping>(*instance->component);
  auto* context = QueryInterface<IProcessContextRequirements>(*instance->component);
  auto* listener = QueryInterface<ChannelContext::IInfoListener>(*instance->component);
  ASSERT_TRUE(units && midi && context && listener);

  EXPECT_EQ(units->getUnitCount(), 1);
  UnitInfo unit{};
  ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
  EXPECT_EQ(unit.id, kRootUnitId);
  EXPECT_EQ(unit.parentUnitId, kNoParentUnitId);
  EXPECT_EQ(unit.programListId, kNoProgramListId);
  EXPECT_EQ(std::u16string(unit.name), u"Root");
  EXPECT_NE(units->getUnitInfo(1, unit), kResultOk);
  EXPECT_EQ(units->getProgramListCount(), 0);
  EXPECT_EQ(units->getSelectedUnit(), kRootUnitId);

  ParamID id = 99;
  EXPECT_EQ(midi->getMidiControllerAssignment(0, 0, 7, id), kResultFalse);
  // With no mapping, the out-parameter keeps the value it had.
  EXPECT_EQ(id, 99u);
  EXPECT_EQ(context->getProcessContextRequirements(), 0u);
  EXPECT_EQ(listener->setChannelContextInfos(nullptr), kInvalidArgument);

  // Each of the four queries added a reference, given back here.
  for (FUnknown* part : std::initializer_list<FUnknown*>{units, midi, context, listener})
    part->release();
}

// A host-side connection point that accepts every call; the test reads only its reference count.
class Peer final : public vst3host::Vst3HostObject<IConnectionPoint>
{
public:
  tresult connect(IConnectionPoint*) override { return kResultOk; }
  tresult disconnect(IConnectionPoint*) override { return kResultOk; }
  tresult notify(IMessage*) override { return kResultOk; }
};

TEST_F(Vst3Parameters, HostObjectsAreHeldWhileInUseAndGivenBack)
{
  // Both live outside the inner scope so they outlast the instance that holds them.
  vst3host::Vst3ComponentHandler other;
  Peer peer;
  {
    auto instance = MakeInstance();
    // handler and host are the fixture's objects, each held once by the instance after set-up.
    EXPECT_EQ(handler.References(), 1u);
    EXPECT_EQ(host.References(), 1u);
    EXPECT_EQ(instance->controller->setComponentHandler(&other), kResultOk);
    // Replacing the component handler releases the old one and holds the new one.
    EXPECT_EQ(handler.References(), 0u);
    EXPECT_EQ(other.References(), 1u);

    auto* connection = QueryInterface<IConnectionPoint>(*instance->component);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->connect(nullptr), kInvalidArgument);
    EXPECT_EQ(connection->connect(&peer), kResultOk);
    // Connecting the same peer again is refused, and the peer ends up held once, not twice.
    EXPECT_EQ(connection->connect(&peer), kResultFalse);
    EXPECT_EQ(connection->disconnect(nullptr), kResultFalse);
    EXPECT_EQ(connection->notify(nullptr), kInvalidArgument);
    EXPECT_EQ(peer.References(), 1u);
    // Gives back the reference taken by the query; the connection stays.
    connection->release();
    // Torn down without the host clearing the handler or disconnecting first.
    instance->component->terminate();
    EXPECT_EQ(other.References(), 0u);
    EXPECT_EQ(peer.References(), 0u);
    EXPECT_EQ(host.References(), 0u);
    // After terminate the instance can be initialized again and still reports 24 parameters.
    EXPECT_EQ(instance->component->initialize(&host), kResultOk);
    EXPECT_EQ(instance->controller->getParameterCount(), 24);
  }
  // Leaving the scope destroys the instance, which also gives back the reference taken by the
  // second initialize.
  EXPECT_EQ(host.References(), 0u);
}

} // namespace
