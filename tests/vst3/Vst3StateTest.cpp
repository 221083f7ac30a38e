#include <cmath>
#include <functional>
#include <limits>

#include "tests/vst3/Vst3BundleFixture.h"

// The saved state as a host stores and hands it back: the plug-in's chunk and the bypass
// flag, restored from whatever a project file holds.

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::Vst3MemoryStream;
using vst3host::Vst3ParameterChanges;

namespace {

using Vst3State = Vst3Bundle;
using Bytes = std::vector<unsigned char>;

constexpr size_t kStateSize = 200;
constexpr double kDefaults[23] = {0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 2, 2, 1, 1, 0, 1, 0};

template <typename T>
void Append(Bytes& bytes, T value)
{
  const size_t at = bytes.size();
  bytes.resize(at + sizeof value);
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

Bytes Prefix(int32 width, int32 height, float scale)
{
  Bytes bytes;
  Append(bytes, width);
  Append(bytes, height);
  Append(bytes, scale);
  return bytes;
}

// Fails every read that starts at or past a position.
class FailingStream : public Vst3MemoryStream
{
public:
  FailingStream(std::vector<unsigned char> bytes, int64 failFrom) : Vst3MemoryStream(std::move(bytes)), mFailFrom(failFrom) {}
  tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    if (Position() < mFailFrom)
      return Vst3MemoryStream::read(buffer, numBytes, numBytesRead);
    if (numBytesRead != nullptr)
      *numBytesRead = 0;
    return kResultFalse;
  }

private:
  int64 mFailFrom;
};

// Never runs dry: every read delivers all it is asked for, as 0xFF bytes.
class EndlessStream : public Vst3MemoryStream
{
public:
  tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    std::memset(buffer, 0xFF, static_cast<size_t>(numBytes));
    *numBytesRead = numBytes;
    return kResultOk;
  }
};

class UnseekableStream : public Vst3MemoryStream
{
public:
  using Vst3MemoryStream::Vst3MemoryStream;
  tresult seek(int64, int32, int64*) override { return kNotImplemented; }
};

// Claims to have read far more than it was asked for.
class BoastingStream : public Vst3MemoryStream
{
public:
  using Vst3MemoryStream::Vst3MemoryStream;
  tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    const tresult result = Vst3MemoryStream::read(buffer, numBytes, numBytesRead);
    *numBytesRead *= 1000;
    return result;
  }
};

TEST_F(Vst3State, SavedStreamIsTheChunkThenTheFlag)
{
  auto instance = StartInstance();
  const Bytes state = instance->SaveState();
  ASSERT_EQ(state.size(), kStateSize);
  // Saved before any editor opened: width 0, height 0, scale 0.0.
  EXPECT_EQ(Bytes(state.begin(), state.begin() + 12), Prefix(0, 0, 0.0f));
  EXPECT_EQ(SavedValues(state), std::vector<double>(std::begin(kDefaults), std::end(kDefaults)));
  EXPECT_EQ(Bytes(state.end() - 4, state.end()), (Bytes{0, 0, 0, 0}));

  Vst3ParameterChanges bypass({{kBypassId, 1.0}});
  ProcessBlock(*instance, Noise(2, kBlock), &bypass);
  const Bytes bypassed = instance->SaveState();
  ASSERT_EQ(bypassed.size(), kStateSize);
  EXPECT_EQ(Bytes(bypassed.end() - 4, bypassed.end()), (Bytes{1, 0, 0, 0}));
}

TEST_F(Vst3State, RestoreIntoAFreshInstanceGivesEveryValueBack)
{
  auto source = StartInstance();
  Vst3ParameterChanges changes;
  for (ParamID id = 0; id < kNumParams; ++id)
    changes.Add(id, 0, std::fmod(0.137 * (id + 1), 1.0));
  changes.Add(kLink, 0, kLinkOff);
  changes.Add(kBypassId, 0, 1.0);
  ProcessBlock(*source, Noise(2, kBlock), &changes);
  Bytes state = source->SaveState();
  // As a closed editor would have left it.
  const Bytes prefix = Prefix(1024, 638, 1.5f);
  std::copy(prefix.begin(), prefix.end(), state.begin());

  auto restored = StartInstance();
  ASSERT_EQ(restored->RestoreState(state), kResultOk);
  EXPECT_EQ(restored->SaveState(), state);
  const std::vector<double> values = SavedValues(state);
  for (ParamID id = 0; id < kNumParams; ++id)
    EXPECT_EQ(restored->controller->getParamNormalized(id),
              restored->controller->plainParamToNormalized(id, values[id])) << id;
  EXPECT_EQ(restored->controller->getParamNormalized(kBypassId), 1.0);
  // The restored host bypass passes the input; a fresh instance has no latency yet.
  const Channels input = Noise(2, kBlock, 3);
  EXPECT_EQ(ProcessBlock(*restored, input), input);
}

TEST_F(Vst3State, ChunkOfTwentyValuesAppliesThemAndReportsFailure)
{
  auto instance = StartInstance();
  Vst3ParameterChanges before({{kLink, kLinkOff}, {kMidSide, kMidSideOn}, {kOversampling, kOversamplingOn}});
  ProcessBlock(*instance, Noise(2, kBlock), &before);

  Bytes state = Prefix(0, 0, 0.0f);
  std::vector<double> stored(20, 1.0);
  stored[kLmLowFreq] = 2.5;
  stored[kLmHighBoost] = 15.0;
  stored[kLmOutput] = -3.25;
  for (double value : stored)
    Append(state, value);
  EXPECT_EQ(instance->RestoreState(state), kResultFalse);

  std::vector<double> expected(20, 1.0);
  expected[kLmLowFreq] = 3.0;
  expected[kLmHighBoost] = 10.0;
  expected[kLmOutput] = -3.25;
  expected.insert(expected.end(), {0.0, 0.0, 1.0});
  EXPECT_EQ(SavedValues(instance->SaveState()), expected);
  // The restore failed, so the controller's objects were not brought up to date.
  EXPECT_EQ(instance->controller->getParamNormalized(kLmHighBoost), 0.0);
}

TEST_F(Vst3State, FailedFlagReadIsReportedAfterTheValuesAreApplied)
{
  auto source = StartInstance();
  Vst3ParameterChanges changes({{kLmHighBoost, 0.5}, {kBypassId, 1.0}});
  ProcessBlock(*source, Noise(2, kBlock), &changes);
  const Bytes state = source->SaveState();

  auto restored = StartInstance();
  FailingStream stream(state, 196);
  EXPECT_EQ(restored->component->setState(&stream), kResultFalse);
  const Bytes after = restored->SaveState();
  EXPECT_EQ(SavedValues(after), SavedValues(state));
  EXPECT_EQ(SavedFlag(after), 0);
  EXPECT_EQ(restored->controller->getParamNormalized(kLmHighBoost), 0.0);

  // A state that ends where the flag would begin gives it as 0.
  Vst3MemoryStream noFlag(Bytes(state.begin(), state.begin() + 196));
  EXPECT_EQ(restored->component->setState(&noFlag), kResultOk);
  EXPECT_EQ(restored->controller->getParamNormalized(kLmHighBoost), 0.5);
  EXPECT_EQ(SavedFlag(restored->SaveState()), 0);
}

TEST_F(Vst3State, OddStreamsAreSafeAndTheInstanceKeepsWorking)
{
  const Bytes good = StartInstance()->SaveState();
  Bytes extremes = Prefix(-5, 1 << 30, std::numeric_limits<float>::quiet_NaN());
  for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 1e308, -1e308})
    Append(extremes, value);
  extremes.resize(kStateSize, 0xFF);
  Bytes megabytes(10 << 20);
  std::mt19937 generator(5);
  for (unsigned char& byte : megabytes)
    byte = static_cast<unsigned char>(generator());

  struct Case { const char* name; std::function<std::unique_ptr<Vst3MemoryStream>()> make; tresult result; };
  const Case cases[] = {
    {"empty", [] { return std::make_unique<Vst3MemoryStream>(); }, kResultFalse},
    {"every read fails", [&] { return std::make_unique<FailingStream>(good, 0); }, kResultFalse},
    {"truncated", [&] { return std::make_unique<Vst3MemoryStream>(Bytes(good.begin(), good.begin() + 100)); }, kResultFalse},
    {"extreme values", [&] { return std::make_unique<Vst3MemoryStream>(extremes); }, kResultOk},
    {"megabytes of garbage", [&] { return std::make_unique<Vst3MemoryStream>(megabytes); }, kResultOk},
    {"without end", [] { return std::make_unique<EndlessStream>(); }, kResultOk},
    {"cannot seek", [&] { return std::make_unique<UnseekableStream>(good); }, kResultFalse},
    {"boasts of its reads", [&] { return std::make_unique<BoastingStream>(good); }, kResultOk},
  };
  auto instance = StartInstance();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto stream = c.make();
    EXPECT_EQ(instance->component->setState(stream.get()), c.result);
    ProcessBlock(*instance, Noise(2, kBlock));
    const Bytes state = instance->SaveState();
    ASSERT_EQ(state.size(), kStateSize);
    const std::vector<double> values = SavedValues(state);
    for (ParamID id = 0; id < kNumParams; ++id)
    {
      EXPECT_GE(values[id], instance->controller->normalizedParamToPlain(id, 0.0)) << id;
      EXPECT_LE(values[id], instance->controller->normalizedParamToPlain(id, 1.0)) << id;
    }
  }
  EXPECT_EQ(instance->component->setState(nullptr), kInvalidArgument);
  EXPECT_EQ(instance->component->getState(nullptr), kInvalidArgument);

  auto stream = std::make_unique<Vst3MemoryStream>(extremes);
  instance->component->setState(stream.get());
  const Bytes state = instance->SaveState();
  const std::vector<double> values = SavedValues(state);
  EXPECT_EQ(Bytes(state.begin(), state.begin() + 12), Prefix(-5, 1 << 30, 0.0f));
  EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 5), (std::vector<double>{0.0, 10.0, 0.0, 10.0, 0.0}));
}

} // namespace
