/*
 * Tests how a plug-in instance writes and reads its state through host-supplied IBStream objects,
 * using the bundle fixture to start instances, run blocks and decode saved bytes. The layout the
 * tests rely on starts with a 12-byte prefix of int32 width, int32 height and float scale. Then
 * come 23 doubles of plain parameter values and an int32 bypass flag: 12 + 184 + 4 = 200 bytes,
 * with the flag at offset 196. Small Vst3MemoryStream subclasses each misbehave in one way, so
 * setState and getState can be driven through each case. Every case checks both the reported
 * result and what the instance holds afterwards.
 */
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

// Every save is expected to have exactly this size, whatever the parameters are set to.
constexpr size_t kStateSize = 200;
// The plain values a fresh instance saves, in chunk order. It is compared whole, so storing
// another parameter means adding its default here and raising kStateSize by 8.
constexpr double kDefaults[23] = {0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0, 2, 2, 1, 1, 0, 1, 0};

// Copies the value's bytes onto the end in the host's byte order, so an int32 adds 4 bytes and a
// double adds 8. The tests build chunks by hand this way.
template <typename T>
void Append(Bytes& bytes, T value)
{
  const size_t at = bytes.size();
  bytes.resize(at + sizeof value);
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Builds the 12-byte editor prefix that opens each chunk, in the field order the instance writes.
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
  // A read starting before mFailFrom passes through in full, even if it runs past that point. From
  // mFailFrom on, each read reports 0 bytes and kResultFalse. With failFrom 196 only the flag read
  // fails; with 0 every read fails.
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
  // Fills the whole request and reports all of it read whatever the position, so the stream never
  // signals an end.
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
  // Every seek reports kNotImplemented, including a query or a rewind; the test expects setState
  // to fail on such a stream.
  tresult seek(int64, int32, int64*) override { return kNotImplemented; }
};

// Claims to have read far more than it was asked for.
class BoastingStream : public Vst3MemoryStream
{
public:
  using Vst3MemoryStream::Vst3MemoryStream;
  // Passes the real read through, then multiplies the reported count by 1000, so a 4-byte read
  // claims 4000. The test expects a restore to succeed anyway with in-range values.
  tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    const tresult result = Vst3MemoryStream::read(buffer, numBytes, numBytesRead);
    *numBytesRead *= 1000;
    return result;
  }
};

class UntellableStream : public Vst3MemoryStream
{
public:
  using Vst3MemoryStream::Vst3MemoryStream;
  // Reports kNotImplemented for tell, so the position where the state begins cannot be asked for.
  tresult tell(int64*) override { return kNotImplemented; }
};

// Keeps at most `perCall` bytes of each write and `capacity` in all; a write it can keep
// nothing of succeeds with 0 bytes, or fails when it `refuses`.
class LimitedStream : public Vst3MemoryStream
{
public:
  LimitedStream(int32 perCall, int32 capacity, bool refuses) : mPerCall(perCall), mCapacity(capacity), mRefuses(refuses) {}
  tresult write(void* buffer, int32 numBytes, int32* numBytesWritten) override
  {
    // Room left is the capacity minus the bytes already kept. For example, capacity 199 after 196
    // bytes leaves 3, so the 4-byte flag write keeps 3 and reports 3 written.
    const int32 room = mCapacity - static_cast<int32>(Bytes().size());
    const int32 kept = std::min({numBytes, mPerCall, room});
    // Only a write that can keep nothing is refused; a partial write still succeeds and reports
    // its shorter count.
    if (kept == 0 && mRefuses)
    {
      if (numBytesWritten != nullptr)
        *numBytesWritten = 0;
      return kResultFalse;
    }
    return Vst3MemoryStream::write(buffer, kept, numBytesWritten);
  }

private:
  int32 mPerCall, mCapacity;
  bool mRefuses;
};

// The last four bytes hold the flag as a little-endian int32: {0,0,0,0} when fresh, and {1,0,0,0}
// once a block has carried a bypass change of 1.0. The size stays 200 either way.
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
  // Overwrites width, height and scale, so the round trip also checks that a valid editor size is
  // remembered.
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

// The chunk is 12 + 20 * 8 = 172 bytes: three doubles short of 23 and without a flag. The restore
// reports kResultFalse, yet the 20 values are expected applied, with out-of-range ones brought
// into range (2.5 becomes 3.0, 15.0 becomes 10.0). The three unstored values read back as 0, 0 and
// 1.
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

// Failing from offset 196 lets all 23 values load and fails only the flag read. The values are
// applied, the flag stays 0 and the controller is not updated. A stream that simply ends at 196
// counts as complete with flag 0, and the controller then shows 0.5.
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
  // Pads the extremes to the full 200 bytes with 0xFF, so the chunk is never short.
  extremes.resize(kStateSize, 0xFF);
  // 10 << 20 gives 10 MiB of bytes from a generator with a fixed seed, so the garbage is the same
  // on each run.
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
  // All cases run on one instance in order, so each starts from what the previous one left. After
  // each case a block must process, the save must be 200 bytes, and every value must lie between
  // the plain values for normalized 0 and 1.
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
  // A null stream is answered with kInvalidArgument in both directions.
  EXPECT_EQ(instance->component->setState(nullptr), kInvalidArgument);
  EXPECT_EQ(instance->component->getState(nullptr), kInvalidArgument);

  auto stream = std::make_unique<Vst3MemoryStream>(extremes);
  // The result is not checked here; this restore only reapplies the extremes so that their effect
  // on the saved state can be inspected.
  instance->component->setState(stream.get());
  const Bytes state = instance->SaveState();
  const std::vector<double> values = SavedValues(state);
  // No editor can have that size: the remembered one stays.
  EXPECT_EQ(Bytes(state.begin(), state.begin() + 12), Prefix(0, 0, 0.0f));
  // The expectation reads NaN as 0.0 and each other extreme as the bound on its side: infinity and
  // 1e308 give 10.0, while -infinity and -1e308 give 0.0.
  EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 5), (std::vector<double>{0.0, 10.0, 0.0, 10.0, 0.0}));
}

// A host may hand over the state after a header of its own and before other data; the flag
// is found after the chunk wherever the state begins, also in a stream that cannot tell.
TEST_F(Vst3State, StateAfterTheHostsOwnHeaderRestoresItsFlag)
{
  // With the 100-byte header, the flag sits 296 bytes from the stream's start but 196 from where
  // the state begins. The 50 trailing bytes must leave no mark on the restored state.
  const Bytes header(100, 0xAB);
  const Bytes trailer(50, 0xFF);
  // Both flag values are tried, so a flag that merely stayed at 0 cannot pass.
  for (double bypass : {0.0, 1.0})
  {
    auto source = StartInstance();
    // A positive output puts a positive int32 where a position counted from the stream's start
    // would look for the flag.
    Vst3ParameterChanges changes({{kLmOutput, 0.7}, {kLmHighBoost, 0.7}, {kBypassId, bypass}});
    ProcessBlock(*source, Noise(2, kBlock), &changes);
    const Bytes state = source->SaveState();
    ASSERT_EQ(SavedFlag(state), static_cast<int32>(bypass));

    Bytes framed = header;
    framed.insert(framed.end(), state.begin(), state.end());
    framed.insert(framed.end(), trailer.begin(), trailer.end());
    struct Case { const char* name; std::unique_ptr<Vst3MemoryStream> stream; };
    Case cases[] = {
      {"can tell", std::make_unique<Vst3MemoryStream>(framed)},
      {"cannot tell", std::make_unique<UntellableStream>(framed)},
    };
    for (Case& c : cases)
    {
      SCOPED_TRACE(testing::Message() << c.name << ", bypass " << bypass);
      // Positions the stream where the state begins before handing it over, so the instance's
      // reading starts at offset 100.
      c.stream->seek(static_cast<int64>(header.size()), IBStream::kIBSeekSet, nullptr);
      auto restored = StartInstance();
      ASSERT_EQ(restored->component->setState(c.stream.get()), kResultOk);
      EXPECT_EQ(restored->controller->getParamNormalized(kBypassId), bypass);
      // A byte-identical save shows that neither the header nor the trailer got into the restored
      // values, prefix or flag.
      EXPECT_EQ(restored->SaveState(), state);
    }
  }
}

// A save the host's stream did not take whole is reported as failed.
TEST_F(Vst3State, SaveIntoAStreamThatKeepsLessThanAllFails)
{
  auto instance = StartInstance();
  Vst3ParameterChanges changes({{kLmHighBoost, 0.4}, {kBypassId, 1.0}});
  ProcessBlock(*instance, Noise(2, kBlock), &changes);
  const Bytes expected = instance->SaveState();
  ASSERT_EQ(expected.size(), kStateSize);

  // 1 << 20 bytes is far more than a 200-byte save needs, so it puts no limit on a write.
  constexpr int32 kAll = 1 << 20;
  struct Case { const char* name; int32 perCall, capacity; bool refuses; tresult result; };
  // Any stream that keeps fewer than 200 bytes must fail, whether it refuses the write or silently
  // keeps 0. One that keeps all 200 in pieces of 12 or 1 must succeed, so the save has to keep
  // writing after a short write until every byte is taken.
  const Case cases[] = {
    {"refuses every write", kAll, 0, true, kResultFalse},
    {"keeps nothing", kAll, 0, false, kResultFalse},
    {"keeps 12 of 200", kAll, 12, false, kResultFalse},
    {"refuses the flag", kAll, 196, true, kResultFalse},
    {"keeps all but the flag's last byte", kAll, 199, false, kResultFalse},
    {"takes 12 bytes a call", 12, kAll, false, kResultOk},
    {"takes one byte a call", 1, kAll, false, kResultOk},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    LimitedStream stream(c.perCall, c.capacity, c.refuses);
    EXPECT_EQ(instance->component->getState(&stream), c.result);
    if (c.result == kResultOk)
    {
      EXPECT_EQ(stream.Bytes(), expected);
    }
  }
  // Failed saves must leave the instance unchanged, so a later save still matches the first.
  EXPECT_EQ(instance->SaveState(), expected);
}

} // namespace
