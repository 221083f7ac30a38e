/*
 * Runs the bundle's plug-in as a host does and checks buses and speaker arrangements, the order of
 * set-up, activation and processing, accepted sample rates, switched-out channels and host bypass,
 * latency and restart requests, automation and linked output changes, engine resets, 32- against
 * 64-bit output and malformed process calls. Most tests start an instance through the fixture,
 * feed it Vst3ParameterChanges built from Settings lists and render noise. The output is compared
 * sample for sample with the input, a delayed copy of it or a second run. Latency changes reach
 * the host as restart requests that the fixture's handler records from another thread, so those
 * checks wait with WaitUntil before comparing.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "tests/vst3/Vst3BundleFixture.h"
#include "tools/host/Vst3Render.h"

// Buses, set-up, automation, latency, host bypass, reset and audio, through the bundle's
// component and processor as a host calls them.

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::Vst3ParameterChanges;
using vst3host::Vst3PluginInstance;

namespace {

using Vst3Processing = Vst3Bundle;
using Settings = std::vector<Vst3ParameterChanges::Setting>;

// `input` delayed by `delay` frames, with zeros before it.
std::vector<double> Delayed(const std::vector<double>& input, int delay)
{
  // Example: input {a, b, c, d} with delay 1 gives {0, a, b, c}; the last delay samples drop off.
  // delay must lie between 0 and input.size() for the iterators to stay inside the vectors.
  std::vector<double> delayed(input.size(), 0.0);
  std::copy(input.begin(), input.end() - delay, delayed.begin() + delay);
  return delayed;
}

TEST_F(Vst3Processing, OneBusEachWayTakesMonoOrStereoOnly)
{
  auto instance = MakeInstance();
  IComponent& component = *instance->component;
  IAudioProcessor& processor = *instance->processor;
  // One audio bus in and one out, and no event buses in either direction.
  EXPECT_EQ(component.getBusCount(kAudio, kInput), 1);
  EXPECT_EQ(component.getBusCount(kAudio, kOutput), 1);
  EXPECT_EQ(component.getBusCount(kEvent, kInput), 0);
  EXPECT_EQ(component.getBusCount(kEvent, kOutput), 0);
  for (BusDirection dir : {kInput, kOutput})
  {
    BusInfo bus{};
    ASSERT_EQ(component.getBusInfo(kAudio, dir, 0, bus), kResultOk);
    EXPECT_EQ(bus.direction, dir);
    // Both buses start with two channels, so the arrangement checks below begin from stereo.
    EXPECT_EQ(bus.channelCount, 2);
    EXPECT_EQ(std::u16string(bus.name), dir == kInput ? u"Input" : u"Output");
    EXPECT_EQ(bus.busType, kMain);
    EXPECT_EQ(bus.flags, BusInfo::kDefaultActive);
    EXPECT_EQ(component.getBusInfo(kAudio, dir, 1, bus), kInvalidArgument);
    EXPECT_EQ(component.getBusInfo(kEvent, dir, 0, bus), kInvalidArgument);
    // Activating bus 0 succeeds, while index 2, past the single bus, is refused.
    EXPECT_EQ(component.activateBus(kAudio, dir, 0, 1), kResultOk);
    EXPECT_EQ(component.activateBus(kAudio, dir, 2, 1), kInvalidArgument);
  }

  constexpr SpeakerArrangement kLeftCentre = kSpeakerL | kSpeakerC;
  constexpr SpeakerArrangement kFivePointOne = kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerLfe | kSpeakerLs | kSpeakerRs;
  struct Case { SpeakerArrangement in, out; tresult result; SpeakerArrangement after; };
  // Input and output must both be mono or both stereo; a mismatch or any other layout is refused
  // and keeps the previous arrangement, so after changes only on accepted rows: the refused
  // mono/stereo pair leaves mono, and every later refusal leaves stereo.
  for (const Case& c : {Case{SpeakerArr::kMono, SpeakerArr::kMono, kResultTrue, SpeakerArr::kMono},
                        Case{SpeakerArr::kMono, SpeakerArr::kStereo, kResultFalse, SpeakerArr::kMono},
                        Case{SpeakerArr::kStereo, SpeakerArr::kStereo, kResultTrue, SpeakerArr::kStereo},
                        Case{SpeakerArr::kStereo, SpeakerArr::kMono, kResultFalse, SpeakerArr::kStereo},
                        Case{kLeftCentre, kLeftCentre, kResultFalse, SpeakerArr::kStereo},
                        Case{kSpeakerC, kSpeakerC, kResultFalse, SpeakerArr::kStereo},
                        Case{kFivePointOne, kFivePointOne, kResultFalse, SpeakerArr::kStereo},
                        Case{SpeakerArr::kEmpty, SpeakerArr::kEmpty, kResultFalse, SpeakerArr::kStereo}})
  {
    SpeakerArrangement in = c.in, out = c.out;
    // std::hex prints the speaker bit masks in hex in the failure message.
    EXPECT_EQ(processor.setBusArrangements(&in, 1, &out, 1), c.result) << std::hex << c.in << " " << c.out;
    SpeakerArrangement now = 0;
    ASSERT_EQ(processor.getBusArrangement(kOutput, 0, now), kResultOk);
    // Output and input always show the same arrangement, since only matching pairs are accepted.
    EXPECT_EQ(now, c.after);
    ASSERT_EQ(processor.getBusArrangement(kInput, 0, now), kResultOk);
    EXPECT_EQ(now, c.after);
  }

  SpeakerArrangement two[2] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
  // Two input arrangements are refused because each direction has a single bus.
  EXPECT_EQ(processor.setBusArrangements(two, 2, two, 1), kResultFalse);
  // A null array is an invalid argument rather than a refused layout.
  EXPECT_EQ(processor.setBusArrangements(nullptr, 1, two, 1), kInvalidArgument);
  EXPECT_EQ(processor.setBusArrangements(two, 1, nullptr, 1), kInvalidArgument);
  SpeakerArrangement now = 0;
  EXPECT_EQ(processor.getBusArrangement(kOutput, 1, now), kInvalidArgument);
  // The channel layout stays put while the component is active.
  EXPECT_EQ(component.setActive(1), kResultOk);
  SpeakerArrangement mono = SpeakerArr::kMono;
  EXPECT_EQ(processor.setBusArrangements(&mono, 1, &mono, 1), kResultFalse);
  EXPECT_EQ(component.setActive(0), kResultOk);
}

TEST_F(Vst3Processing, CallsOutOfOrderGetAClearAnswer)
{
  // The component is created straight from the factory, not through the fixture, so it starts
  // uninitialized and each step can be tried out of order.
  void* object = nullptr;
  ASSERT_EQ(module.Factory().createInstance(classId.data(), IComponent::iid, &object), kResultOk);
  auto* component = static_cast<IComponent*>(object);
  ASSERT_EQ(component->queryInterface(IAudioProcessor::iid, &object), kResultOk);
  auto* processor = static_cast<IAudioProcessor*>(object);
  ProcessSetup setup{kRealtime, kSample64, kBlock, 48000.0};
  ProcessData data{};
  data.symbolicSampleSize = kSample64;

  // Before initialize, set-up and processing both answer kNotInitialized.
  EXPECT_EQ(processor->setupProcessing(setup), kNotInitialized);
  EXPECT_EQ(processor->process(data), kNotInitialized);
  ASSERT_EQ(component->initialize(&host), kResultOk);
  // A second initialize is refused and leaves the first in place.
  EXPECT_EQ(component->initialize(&host), kResultFalse);
  // Initialized but not yet set up, process still answers kNotInitialized.
  EXPECT_EQ(processor->process(data), kNotInitialized);

  for (int32 size : {0, 1})
    EXPECT_EQ(processor->canProcessSampleSize(size), kResultTrue);
  for (int32 size : {-1, 2})
    EXPECT_EQ(processor->canProcessSampleSize(size), kResultFalse);
  struct Refused { int32 sampleSize; int32 maxBlock; double rate; };
  // Each refused set-up, for its sample size, a block size of 0, a rate of 0 or a NaN rate, leaves
  // the processor unready, as the process call after it shows.
  for (const Refused& r : {Refused{2, kBlock, 48000.0}, Refused{-1, kBlock, 48000.0}, Refused{kSample64, 0, 48000.0},
                           Refused{kSample64, kBlock, 0.0}, Refused{kSample32, kBlock, std::nan("")}})
  {
    ProcessSetup bad{kRealtime, r.sampleSize, r.maxBlock, r.rate};
    EXPECT_EQ(processor->setupProcessing(bad), kResultFalse) << r.sampleSize << " " << r.maxBlock << " " << r.rate;
    EXPECT_EQ(processor->process(data), kNotInitialized);
  }

  // A host's largest block is never the kit's to allocate.
  ProcessSetup huge{kRealtime, kSample64, INT_MAX, 48000.0};
  EXPECT_EQ(processor->setupProcessing(huge), kResultOk);
  data.symbolicSampleSize = 7;
  // An unknown symbolic sample size in the block itself is an invalid argument even after a good
  // set-up.
  EXPECT_EQ(processor->process(data), kInvalidArgument);
  data.symbolicSampleSize = kSample32;
  // data has no buses and zero frames, and still counts as a processed block.
  EXPECT_EQ(processor->process(data), kResultOk);

  EXPECT_EQ(component->setActive(1), kResultOk);
  // Set-up is refused while active and accepted again once deactivated.
  EXPECT_EQ(processor->setupProcessing(setup), kResultFalse);
  EXPECT_EQ(component->setActive(0), kResultOk);
  EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
  EXPECT_EQ(component->terminate(), kResultOk);
  processor->release();
  // With the processor released first, the component's release drops the last reference and
  // returns 0; terminate has already let go of the host.
  EXPECT_EQ(component->release(), 0u);
  EXPECT_EQ(host.References(), 0u);
}

// A rate that is not one leaves the set-up as it was: the next blocks sound as if the host had
// never asked. Every rate taken, however odd, keeps the output finite.
TEST_F(Vst3Processing, SetUpTakesOnlyFiniteRatesFromOneHertz)
{
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case { double rate; bool taken; };
  // Below 1.0 everything is refused, from 0.999 down through denormals, zero, negatives and NaN,
  // along with both infinities; 1.0 and above are taken, up to the largest finite double.
  const Case cases[] = {
    {kInf, false}, {-kInf, false}, {std::nan(""), false}, {0.0, false}, {-48000.0, false},
    {1e-300, false}, {std::numeric_limits<double>::denorm_min(), false}, {0.999, false},
    {1.0, true}, {7.0, true}, {22050.0, true}, {1e6, true}, {1e9, true},
    {1e300, true}, {std::numeric_limits<double>::max(), true},
  };
  // Every band of both channels at full, at its highest corner, with the shaper oversampled.
  constexpr ParamID kLmLowAtten = 2, kLmHighAtten = 6, kLmHighFreq = 14, kLmHighAttenFreq = 16;
  const Settings settings = {{kLmLowBoost, 1.0}, {kLmLowAtten, 1.0}, {kLmHighBoost, 1.0}, {kLmHighAtten, 1.0},
                             {kLmLowFreq, 1.0}, {kLmHighFreq, 1.0}, {kLmHighAttenFreq, 1.0}, {kLmOutput, 1.0},
                             {kLink, kLinkOff}, {kOversampling, kOversamplingOn}};
  const Channels first = Noise(2, kBlock, 1);
  const Channels second = Noise(2, 3 * kBlock, 2);
  // Each run makes a fresh instance, plays one block with the settings, stops, lets between act,
  // restarts and renders three more blocks, so two runs differ only in what between did.
  auto play = [&](const std::function<void(Vst3PluginInstance&)>& between) {
    auto instance = StartInstance();
    Vst3ParameterChanges changes(settings);
    ProcessBlock(*instance, first, &changes);
    instance->Stop();
    between(*instance);
    instance->Start();
    return vst3host::RenderBlocks(*instance, second, {kBlock, kSample64});
  };
  // The baseline does nothing between stop and start.
  const Channels unchanged = play([](Vst3PluginInstance&) {});
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate);
    const Channels output = play([&](Vst3PluginInstance& instance) {
      // Set-up is tried while stopped, with a maximum block of twice kBlock.
      EXPECT_EQ(instance.Setup(c.rate, 2 * kBlock, kSample64), c.taken ? kResultOk : kResultFalse);
    });
    if (!c.taken)
    {
      // A refused rate must leave the output bit for bit equal to the baseline.
      EXPECT_EQ(output, unchanged);
      continue;
    }
    for (const std::vector<double>& channel : output)
      EXPECT_TRUE(std::all_of(channel.begin(), channel.end(), [](double s) { return std::isfinite(s); }));
  }
}

// One row of the channel test: an arrangement, the settings to apply, what each output channel
// must do and the latency the processor then reports.
struct ChannelCase
{
  const char* name;
  SpeakerArrangement arrangement;
  Settings settings;
  // Per output channel: the delay by which it passes its input, or -1 when it is processed.
  std::vector<int> passThroughDelay;
  uint32 latency;
};

TEST_F(Vst3Processing, SwitchedOutChannelsPassTheirInputSampleForSample)
{
  for (const ChannelCase& c :
       {ChannelCase{"both out, stereo", SpeakerArr::kStereo, {{kLmBypass, kChannelOut}, {kRsBypass, kChannelOut}}, {0, 0}, 0},
        ChannelCase{"both out, mono", SpeakerArr::kMono, {{kLmBypass, kChannelOut}, {kRsBypass, kChannelOut}}, {0}, 0},
        ChannelCase{"R/S out", SpeakerArr::kStereo, {{kRsBypass, kChannelOut}, {kLink, kLinkOff}}, {-1, 16}, 16},
        ChannelCase{"R/S out, oversampling", SpeakerArr::kStereo, {{kRsBypass, kChannelOut}, {kLink, kLinkOff}, {kOversampling, kOversamplingOn}},
                    {-1, 80}, 80},
        ChannelCase{"mid/side, L/M out", SpeakerArr::kStereo, {{kMidSide, kMidSideOn}, {kLmBypass, kChannelOut}, {kLink, kLinkOff}}, {0, 0}, 0}})
  {
    SCOPED_TRACE(c.name);
    // Restart requests from the previous row are cleared before the next instance starts.
    handler.Clear();
    auto instance = StartInstance(c.arrangement);
    const int nChannels = static_cast<int>(c.passThroughDelay.size());
    const Channels input = Noise(nChannels, 3 * kBlock);
    Vst3ParameterChanges changes(c.settings);
    Channels output = vst3host::RenderBlocks(*instance, input, {kBlock, kSample64}, &changes);
    for (int ch = 0; ch < nChannels; ++ch)
    {
      const int delay = c.passThroughDelay[static_cast<size_t>(ch)];
      if (delay >= 0)
        EXPECT_EQ(output[ch], Delayed(input[ch], delay)) << "channel " << ch;
      else
        EXPECT_NE(output[ch], input[ch]) << "channel " << ch;
    }
    EXPECT_EQ(instance->processor->getLatencySamples(), c.latency);
    // The host read 16 at activation; only another latency asks for a restart, from another thread.
    const std::vector<int32> expected = c.latency == 16 ? std::vector<int32>{} : std::vector<int32>{kLatencyChanged};
    // When no restart is expected, the wait runs out its 300 ms to give a late request time to
    // arrive; when one is expected it returns as soon as the request comes, within 10 s.
    WaitUntil([&] { return handler.Restarts().size() >= expected.size(); },
              expected.empty() ? std::chrono::milliseconds(300) : std::chrono::milliseconds(10000));
    EXPECT_EQ(handler.Restarts(), expected);
  }
}

// What the host reads after activation is the latency of the values, before any block; the first
// block then asks for no restart.
TEST_F(Vst3Processing, TheLatencyIsRightFromActivationOn)
{
  struct Case { const char* name; std::vector<std::pair<ParamID, double>> plain; uint32 latency; };
  for (const Case& c : {Case{"defaults", {}, 16}, Case{"oversampling", {{kOversampling, kOversamplingOn}}, 80},
                        Case{"both channels out", {{kLmBypass, kChannelOut}, {kRsBypass, kChannelOut}}, 0},
                        Case{"mid/side, L/M out", {{kMidSide, kMidSideOn}, {kLink, kLinkOff}, {kLmBypass, kChannelOut}}, 0}})
  {
    SCOPED_TRACE(c.name);
    handler.Clear();
    auto instance = MakeInstance();
    std::vector<unsigned char> state = instance->SaveState();
    for (const auto& [id, value] : c.plain)
      std::memcpy(state.data() + 12 + 8 * id, &value, sizeof value);
    ASSERT_EQ(instance->RestoreState(state), kResultOk);
    ASSERT_EQ(instance->SetArrangement(SpeakerArr::kStereo), kResultOk);
    ASSERT_EQ(instance->Setup(48000.0, kBlock, kSample64), kResultOk);
    // The latency is read right after Start, before any block is processed.
    instance->Start();
    EXPECT_EQ(instance->processor->getLatencySamples(), c.latency);
    // Clearing again means only requests caused by the block count.
    handler.Clear();
    ProcessBlock(*instance, Noise(2, kBlock));
    // WaitUntil must time out: no restart request follows the first block.
    EXPECT_FALSE(WaitUntil([&] { return !handler.Restarts().empty(); }));
    EXPECT_EQ(instance->processor->getLatencySamples(), c.latency);
  }
}

// While linked, the R/S copies that a block makes reach the host with that block, once.
TEST_F(Vst3Processing, LinkedCopiesReachTheHostAsOutputParameterChanges)
{
  auto instance = StartInstance();
  // Plays one block with the given input changes and collects the output changes per parameter ID,
  // checking that each point sits at offset 0.
  auto process = [&](const Settings& settings) {
    Vst3ParameterChanges in(settings), out;
    Channels input = Noise(2, kBlock), output = Silence(2, kBlock);
    EXPECT_EQ(instance->Process(input, output, kBlock, &in, &out), kResultOk);
    std::map<ParamID, std::vector<double>> points;
    for (int32 q = 0; q < out.getParameterCount(); ++q)
    {
      IParamValueQueue* queue = out.getParameterData(q);
      for (int32 p = 0; p < queue->getPointCount(); ++p)
      {
        int32 offset = -1;
        ParamValue value = -1.0;
        EXPECT_EQ(queue->getPoint(p, offset, value), kResultOk);
        EXPECT_EQ(offset, 0);
        points[queue->getParameterId()].push_back(value);
      }
    }
    return points;
  };
  using Points = std::map<ParamID, std::vector<double>>;
  constexpr ParamID kRsLowBoost = 1, kRsHighBoost = 5;

  // While linked, L/M low 0.6 and high 0.25 come back on R/S IDs 1 and 5 with the same values, and
  // the controller's R/S value follows.
  EXPECT_EQ(process({{kLmLowBoost, 0.6}, {kLmHighBoost, 0.25}}), (Points{{kRsLowBoost, {0.6}}, {kRsHighBoost, {0.25}}}));
  EXPECT_EQ(instance->controller->getParamNormalized(kRsLowBoost), 0.6);
  // A block with no changes sends no copies, so each copy is sent once.
  EXPECT_EQ(process({}), Points{});
  // The host's own value for an R/S parameter is put back at once, and the host hears so.
  EXPECT_EQ(process({{kRsLowBoost, 0.1}}), (Points{{kRsLowBoost, {0.6}}}));
  // With the link switched off in the same block, neither the R/S write nor the new L/M value is
  // copied or put back.
  EXPECT_EQ(process({{kLink, kLinkOff}, {kRsLowBoost, 0.1}, {kLmLowBoost, 0.9}}), Points{});
}

TEST_F(Vst3Processing, AutomationTakesTheLastPointOfEachQueueAndIgnoresUnknownIds)
{
  auto instance = StartInstance();
  Vst3ParameterChanges changes;
  // kLink gets three points; only the last, 1.0, counts.
  for (const auto& [offset, value] : {std::pair{0, 1.0}, {10, 0.0}, {200, 1.0}})
    changes.Add(kLink, offset, value);
  changes.Add(kLmLowBoost, 0, 0.1);
  // Of 0.1 at frame 0 and 0.5 at the block's last frame, 0.5 wins and shows as plain 2.5.
  changes.Add(kLmLowBoost, kBlock - 1, 0.5);
  changes.Add(kLmHighBoost, 0, 1.7);
  changes.Add(kLmOutput, 0, 0.75);
  // A NaN as the last point still decides the value: the output ends at plain 0.0, not what 0.75
  // would give.
  changes.Add(kLmOutput, 3, std::numeric_limits<double>::quiet_NaN());
  changes.Add(kLmLowFreq, 0, 0.5);
  changes.Add(kMidSide, 0, -2.0);
  // Unknown IDs in the changes are skipped without failing the block.
  for (ParamID unknown : {23u, 1000u, 65535u, 65537u})
    changes.Add(unknown, 0, 1.0);
  ProcessBlock(*instance, Noise(2, kBlock), &changes);

  // SavedValues reads the plain values from the saved state, indexed by ID.
  const std::vector<double> values = SavedValues(instance->SaveState());
  struct Expected { ParamID id; double plain; };
  for (const Expected& e : {Expected{kLink, kLinkOff}, Expected{kLmLowBoost, 2.5}, Expected{kLmHighBoost, 10.0},
                            Expected{kLmOutput, 0.0}, Expected{kLmLowFreq, 2.0}, Expected{kMidSide, kMidSideOn}})
    EXPECT_EQ(values[e.id], e.plain) << e.id;
  // The latency stays at its default 16 after all of these.
  EXPECT_EQ(instance->processor->getLatencySamples(), 16u);
}

TEST_F(Vst3Processing, HostBypassPassesTheInputDelayedByTheCurrentLatency)
{
  struct Case { const char* name; Settings settings; int latency; };
  for (const Case& c : {Case{"channels in", {}, 16}, Case{"oversampling", {{kOversampling, kOversamplingOn}}, 80},
                        Case{"no channel in", {{kLmBypass, kChannelOut}, {kRsBypass, kChannelOut}}, 0}})
  {
    SCOPED_TRACE(c.name);
    handler.Clear();
    auto instance = StartInstance();
    Vst3ParameterChanges settings(c.settings);
    ProcessBlock(*instance, Noise(2, kBlock, 1), &settings);
    ASSERT_EQ(instance->processor->getLatencySamples(), static_cast<uint32>(c.latency));
    // A latency other than the 16 read at activation reaches the host from another thread.
    const size_t restarts = c.latency == 16 ? 0 : 1;
    ASSERT_TRUE(WaitUntil([&] { return handler.Restarts().size() == restarts; }, std::chrono::seconds(10)));

    // 0.7 switches the host bypass on; the output must then be the input delayed by exactly the
    // latency in force, 16, 80 or 0 frames.
    Vst3ParameterChanges bypassOn(Settings{{kBypassId, 0.7}});
    const Channels input = Noise(2, kBlock, 2);
    const Channels output = ProcessBlock(*instance, input, &bypassOn);
    for (int ch = 0; ch < 2; ++ch)
      EXPECT_EQ(output[ch], Delayed(input[ch], c.latency)) << "channel " << ch;
    // The bypass shows in the saved state, and switching it on asks the host for no further
    // restart.
    EXPECT_EQ(SavedFlag(instance->SaveState()), 1);
    EXPECT_EQ(handler.Restarts().size(), restarts);

    // 0.4 switches the bypass off again.
    Vst3ParameterChanges bypassOff(Settings{{kBypassId, 0.4}});
    ProcessBlock(*instance, input, &bypassOff);
    EXPECT_EQ(SavedFlag(instance->SaveState()), 0);
  }
}

TEST_F(Vst3Processing, EngineResetsOnlyWhenSetUpOrStopped)
{
  // With R/S switched out its dry delay line runs 16 long. A reset rewinds it, so the next 16
  // outputs replay its ring from the start instead of carrying on: after 100 inputs x, the
  // ring holds x[96..99] in entries 0 to 3 and x[84..95] in entries 4 to 15.
  struct Action { const char* name; std::function<void(Vst3PluginInstance&)> act; bool resets; };
  // Only stopping processing and an accepted set-up reset the engine; reactivation, a refused
  // set-up with sample size 2 and a state restore leave the ring where it was.
  const Action actions[] = {
    {"processing switched on", [](Vst3PluginInstance& p) { p.processor->setProcessing(1); }, false},
    {"processing switched off", [](Vst3PluginInstance& p) { p.processor->setProcessing(0); }, true},
    {"deactivated and activated", [](Vst3PluginInstance& p) { p.component->setActive(0); p.component->setActive(1); }, false},
    {"set up again", [](Vst3PluginInstance& p) { p.component->setActive(0); p.Setup(44100.0, kBlock, kSample32); p.component->setActive(1); }, true},
    {"set-up refused", [](Vst3PluginInstance& p) { p.component->setActive(0); p.Setup(48000.0, kBlock, 2); p.component->setActive(1); }, false},
    {"state restored", [](Vst3PluginInstance& p) { p.RestoreState(p.SaveState()); }, false},
  };
  for (const Action& action : actions)
  {
    SCOPED_TRACE(action.name);
    auto instance = MakeInstance();
    ASSERT_EQ(instance->SetArrangement(SpeakerArr::kStereo), kResultOk);
    ASSERT_EQ(instance->Setup(48000.0, kBlock, kSample64), kResultOk);
    ASSERT_EQ(instance->component->setActive(1), kResultOk);

    // 100 = 6 × 16 + 4, so after 100 inputs the ring's write position is entry 4, which is why
    // x[96..99] sit in entries 0 to 3.
    const Channels x = Noise(2, 100);
    Vst3ParameterChanges settings(Settings{{kRsBypass, kChannelOut}, {kLink, kLinkOff}});
    ProcessBlock(*instance, x, &settings);
    action.act(*instance);
    // Silent input makes the 16 outputs read back the ring's contents directly.
    const Channels replay = ProcessBlock(*instance, Silence(2, 16));

    std::vector<double> expected;
    // With a reset the replay starts at entry 0, giving x[96..99] then x[84..95]; without one it
    // carries on from entry 4 and gives x[84..99] in order.
    if (action.resets)
    {
      expected.assign(x[1].begin() + 96, x[1].end());
      expected.insert(expected.end(), x[1].begin() + 84, x[1].begin() + 96);
    }
    else
      expected.assign(x[1].begin() + 84, x[1].end());
    EXPECT_EQ(replay[1], expected);
    // Stops and deactivates before the instance goes out of scope.
    instance->processor->setProcessing(0);
    instance->component->setActive(0);
  }
}

TEST_F(Vst3Processing, ThirtyTwoBitOutputIsTheRoundedSixtyFourBitOutput)
{
  const Settings settings = {{kLmLowBoost, 0.6}, {kLmHighBoost, 0.8}, {kOversampling, kOversamplingOn}, {kLink, kLinkOff},
                             {kRsBypass, kChannelOut}, {kLmOutput, 0.7}};
  const Channels input = Noise(2, 4 * kBlock);
  // Indexed by the sample size constant, kSample32 being 0 and kSample64 being 1.
  Channels outputs[2];
  for (int32 sampleSize : {kSample32, kSample64})
  {
    auto instance = StartInstance(SpeakerArr::kStereo, kBlock, sampleSize);
    Vst3ParameterChanges changes(settings);
    outputs[sampleSize] = vst3host::RenderBlocks(*instance, input, {kBlock, sampleSize}, &changes);
  }
  for (int ch = 0; ch < 2; ++ch)
  {
    std::vector<double> rounded(outputs[kSample64][ch].size());
    std::transform(outputs[kSample64][ch].begin(), outputs[kSample64][ch].end(), rounded.begin(),
                   [](double s) { return static_cast<double>(static_cast<float>(s)); });
    // Equality with the 64-bit output rounded to float, sample for sample, means the 32-bit path
    // narrows only the final values.
    EXPECT_EQ(outputs[kSample32][ch], rounded) << "channel " << ch;
    // Comparing with the input shows the output is not the raw input, which would make both sample
    // sizes agree whatever they computed.
    EXPECT_NE(outputs[kSample32][ch], input[ch]);
  }
}

TEST_F(Vst3Processing, BlocksLongerThanTheSetUpAndBlocksOfNoFramesAreProcessed)
{
  // A block of 0 frames still runs the plug-in's block: its latency check arrives at 16, the
  // latency the host read at activation, so the host is not asked to restart.
  auto empty = StartInstance();
  EXPECT_EQ(empty->processor->getLatencySamples(), 16u);
  ProcessData data{};
  data.symbolicSampleSize = kSample64;
  EXPECT_EQ(empty->processor->process(data), kResultOk);
  // The wait finds no request and runs out before the check.
  WaitUntil([&] { return !handler.Restarts().empty(); });
  EXPECT_EQ(handler.Restarts(), std::vector<int32>{});
  EXPECT_EQ(empty->processor->getLatencySamples(), 16u);

  constexpr int kSetUpBlock = 64;
  const Settings settings = {{kLmHighBoost, 0.9}, {kOversampling, kOversamplingOn}};
  const Channels input = Noise(2, 1000);
  auto whole = StartInstance(SpeakerArr::kStereo, kSetUpBlock);
  auto pieces = StartInstance(SpeakerArr::kStereo, kSetUpBlock);
  Vst3ParameterChanges wholeChanges(settings);
  Vst3ParameterChanges pieceChanges(settings);
  // One 1000-frame block, far past the set-up maximum of 64, must match bit for bit the same input
  // rendered in blocks of 64 (1000 = 15 × 64 + 40).
  EXPECT_EQ(vst3host::RenderBlocks(*whole, input, {1000, kSample64}, &wholeChanges),
            vst3host::RenderBlocks(*pieces, input, {kSetUpBlock, kSample64}, &pieceChanges));
}

// A block whose buffers carry guard values past their ends.
struct GuardedBlock
{
  static constexpr double kGuard = 12345.0;
  static constexpr int kFrames = 64;
  // kSpare guard samples follow the kFrames real ones in every buffer.
  static constexpr int kSpare = 8;

  GuardedBlock()
  {
    // All eight channels get buffers, though the bus names two, so cases that widen the bus still
    // point into owned memory.
    for (int ch = 0; ch < kChannels; ++ch)
    {
      in[ch].assign(kFrames + kSpare, kGuard);
      out[ch].assign(kFrames + kSpare, kGuard);
      // Input frames are a constant 0.25; the spare tail of each input keeps the guard value.
      std::fill_n(in[ch].begin(), kFrames, 0.25);
      inPointers[ch] = in[ch].data();
      outPointers[ch] = out[ch].data();
    }
    inBus.numChannels = 2;
    inBus.channelBuffers64 = inPointers;
    outBus.numChannels = 2;
    outBus.channelBuffers64 = outPointers;
    data.symbolicSampleSize = kSample64;
    data.numSamples = kFrames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
  }

  // Nothing was written past the frames, nor into the channels beyond the bus's two.
  bool GuardsIntact() const
  {
    for (int ch = 0; ch < kChannels; ++ch)
    {
      // Channels 0 and 1 may be written in their first kFrames samples; channels 2 to 7 must be
      // untouched from the start.
      const int from = ch < 2 ? kFrames : 0;
      if (!std::all_of(out[ch].begin() + from, out[ch].end(), [](double s) { return s == kGuard; }))
        return false;
    }
    return true;
  }

  static constexpr int kChannels = 8;
  std::vector<double> in[kChannels];
  std::vector<double> out[kChannels];
  double* inPointers[kChannels];
  double* outPointers[kChannels];
  AudioBusBuffers inBus{};
  AudioBusBuffers outBus{};
  ProcessData data{};
};

TEST_F(Vst3Processing, OddProcessCallsAreSafe)
{
  struct Case { const char* name; std::function<void(GuardedBlock&)> spoil; tresult result; };
  // Every case but the unknown sample size must be accepted, and none may write outside the two
  // channels' frames.
  const Case cases[] = {
    {"well formed", [](GuardedBlock&) {}, kResultOk},
    {"no input bus", [](GuardedBlock& b) { b.data.numInputs = 0; b.data.inputs = nullptr; }, kResultOk},
    {"no output bus", [](GuardedBlock& b) { b.data.numOutputs = 0; b.data.outputs = nullptr; }, kResultOk},
    {"no channel arrays", [](GuardedBlock& b) { b.inBus.channelBuffers64 = nullptr; b.outBus.channelBuffers64 = nullptr; }, kResultOk},
    {"null channels", [](GuardedBlock& b) { b.inPointers[1] = nullptr; b.outPointers[0] = nullptr; }, kResultOk},
    {"more channels than the bus", [](GuardedBlock& b) { b.inBus.numChannels = 8; b.outBus.numChannels = 8; }, kResultOk},
    {"negative channel counts", [](GuardedBlock& b) { b.inBus.numChannels = -3; b.outBus.numChannels = -1; }, kResultOk},
    {"negative frame count", [](GuardedBlock& b) { b.data.numSamples = -5; }, kResultOk},
    {"unknown sample size", [](GuardedBlock& b) { b.data.symbolicSampleSize = 3; }, kInvalidArgument},
    {"bypassed", [](GuardedBlock& b) { b.data.inputParameterChanges = nullptr; b.inBus.numChannels = 8; }, kResultOk},
  };
  // One instance runs every case in turn, so each block also starts from the state the earlier
  // cases left.
  auto instance = StartInstance();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    GuardedBlock block;
    c.spoil(block);
    EXPECT_EQ(instance->processor->process(block.data), c.result);
    EXPECT_TRUE(block.GuardsIntact());
  }
  // A real host bypass, with eight channels claimed on each bus, must also keep to the two
  // channels' frames.
  Vst3ParameterChanges bypass(Settings{{kBypassId, 1.0}});
  GuardedBlock bypassed;
  bypassed.inBus.numChannels = 8;
  bypassed.outBus.numChannels = 8;
  bypassed.data.inputParameterChanges = &bypass;
  EXPECT_EQ(instance->processor->process(bypassed.data), kResultOk);
  EXPECT_TRUE(bypassed.GuardsIntact());
}

} // namespace
