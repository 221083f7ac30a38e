/*
 * Checks the saved state of a Tavrel instance and the byte chunk that carries it. A state is a
 * 12-byte editor-size prefix (width, height, scale) followed by one double per parameter, 196
 * bytes in all; Prefix and PutValues build such chunks by hand. ReadStateChunk returns the
 * position after the data, or -1 on failure. The tests check which parameter values, remembered
 * editor sizes and engine settings come through good, short, misplaced and garbage input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "plugin/ParamIndex.h"
#include "plugin/Tavrel.h"

using iplug::IByteChunk;

namespace {

// Writes the three prefix fields in the order the state reads them (width, height, then scale), 12
// bytes in all.
IByteChunk Prefix(int w, int h, float s)
{
  IByteChunk chunk;
  chunk.Put(&w);
  chunk.Put(&h);
  chunk.Put(&s);
  return chunk;
}

void PutValues(IByteChunk& chunk, std::initializer_list<double> values)
{
  for (double v : values)
    chunk.Put(&v);
}

TEST(ByteChunk, ReadsAdvanceAndFailPastTheEnd)
{
  IByteChunk chunk;
  const int32_t i = -7;
  const double d = 2.5;
  chunk.Put(&i);
  chunk.Put(&d);
  // 4 bytes of int plus 8 of double: Put appends the raw values with no padding or header.
  ASSERT_EQ(chunk.Size(), 12);
  const unsigned char expectedStart[] = {0xF9, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(chunk.GetData(), expectedStart, 4), 0);

  int32_t readI = 0;
  double readD = 0;
  // Get returns the position just past what it read, so feeding each result into the next call
  // walks the chunk: 0, then 4, then 12.
  int pos = chunk.Get(&readI, 0);
  pos = chunk.Get(&readD, pos);
  EXPECT_EQ(readI, -7);
  EXPECT_EQ(readD, 2.5);
  EXPECT_EQ(pos, 12);
  // A failed read returns -1 and zeroes its target, as the 0.0 here and the 0 below show.
  EXPECT_EQ(chunk.Get(&readD, pos), -1);
  EXPECT_EQ(readD, 0.0);
  readI = 5;
  EXPECT_EQ(chunk.Get(&readI, -1), -1);
  EXPECT_EQ(readI, 0);
  // A start next to INT_MAX is refused too, where start + 4 would overflow an int; 9 fails because
  // 9 + 4 = 13 passes the 12-byte end.
  EXPECT_EQ(chunk.Get(&readI, 2147483646), -1);
  EXPECT_EQ(chunk.Get(&readI, 9), -1);
}

TEST(StateChunk, RoundTripsEveryPlainValueExactly)
{
  Tavrel source{iplug::InstanceInfo{}};
  // In index order: value 10 is L/M Output at -11.9 dB and value 22 is Oversampling at 1; the
  // whole numbers sit on the stepped parameters.
  const double values[kParamCount] = {3.14159, 0.1, 9.99, 2, 5.5, 7, 1e-3, 10, 0, 4.2, -11.9, 12,
                                      3, 1, 6, 2, 0, 1, 0, 1, 1, 0, 1};
  for (int i = 0; i < kParamCount; ++i)
    source.WriteParamValue(i, values[i]);
  IByteChunk chunk;
  EXPECT_TRUE(source.WriteStateChunk(chunk));
  // 12-byte prefix plus 23 doubles: 12 + 23 × 8 = 196.
  ASSERT_EQ(chunk.Size(), 196);

  Tavrel restored{iplug::InstanceInfo{}};
  // All 196 bytes are consumed, and the -11.9 dB reaches the engine as the linear gain
  // 10^(-11.9/20), about 0.254.
  EXPECT_EQ(restored.ReadStateChunk(chunk, 0), 196);
  for (int i = 0; i < kParamCount; ++i)
    EXPECT_EQ(restored.ReadParamValue(i), values[i]) << i;
  // The reset pass brought the settings along.
  EXPECT_EQ(restored.Engine().settings.outputGain[0], std::pow(10.0, -11.9 / 20.0));
  // Oversampling at 1 becomes a factor of 2 in the engine settings.
  EXPECT_EQ(restored.Engine().settings.oversamplingFactor, 2);
}

TEST(StateChunk, AFreshInstanceSavesNoEditorSize)
{
  Tavrel plugin{iplug::InstanceInfo{}};
  IByteChunk fresh;
  plugin.WriteStateChunk(fresh);
  int w = -1, h = -1;
  float s = -1;
  // The nested calls run innermost first, so w, h and s are read in save order; a fresh instance
  // saves all three as zero.
  fresh.Get(&s, fresh.Get(&h, fresh.Get(&w, 0)));
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 0.0f);
}

// With the editor closed: a prefix is remembered, and saved again byte for byte, only when the
// editor can have that size or when nothing is remembered; any other leaves the remembered size,
// and the values after it restore all the same.
TEST(StateChunk, OnlyAPrefixTheEditorCanHaveIsRemembered)
{
  struct Case
  {
    int w, h;
    float s;
    bool taken;
  };
  // Accepted rows are scales 0.5, 1.5 and 2.0 at 1024 x 638, and the all-zero prefix with either
  // sign of zero. Rejected rows include 0.4999 and 2.0001, non-finite scales, out-of-range sizes,
  // a zero scale with a size, and a zero size with scale 1.
  const Case cases[] = {
    {1024, 638, 1.5f, true},      {1024, 638, 0.5f, true},      {1024, 638, 2.0f, true},
    {0, 0, 0.0f, true},           {0, 0, -0.0f, true},          {1024, 638, 0.0f, false},
    {100000, 100000, 1.0f, false}, {-5000, -3000, 1.0f, false}, {1, 1, 1.0f, false},
    {INT_MAX, INT_MAX, 1.0f, false}, {1024, 638, 1e30f, false}, {1024, 638, -2.0f, false},
    {1024, 638, NAN, false},      {1024, 638, INFINITY, false}, {1024, 638, 2.0001f, false},
    {1024, 638, 0.4999f, false},  {2048, 1276, 1.0f, false},    {0, 0, 1.0f, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.s);
    Tavrel plugin{iplug::InstanceInfo{}};
    // Seeds a remembered 1024 x 638 at 0.75 first, so a rejected prefix shows up as these bytes in
    // the next save.
    const IByteChunk before = Prefix(1024, 638, 0.75f);
    plugin.ReadStateChunk(before, 0);

    IByteChunk chunk = Prefix(c.w, c.h, c.s);
    for (int i = 0; i < kParamCount; ++i)
      PutValues(chunk, {1.0});
    // Whatever happens to the prefix, all 23 values still read and the full 196 bytes are
    // consumed.
    EXPECT_EQ(plugin.ReadStateChunk(chunk, 0), 196);
    EXPECT_EQ(plugin.ReadParamValue(kLmOutput), 1.0);

    IByteChunk saved;
    plugin.WriteStateChunk(saved);
    ASSERT_EQ(saved.Size(), 196);
    // Only the first 12 bytes, the prefix, are compared.
    const IByteChunk& expected = c.taken ? chunk : before;
    EXPECT_EQ(std::memcmp(saved.GetData(), expected.GetData(), 12), 0);
  }

  // A prefix cut short reads its missing values as 0.
  Tavrel plugin{iplug::InstanceInfo{}};
  IByteChunk good = Prefix(1024, 638, 2.0f);
  plugin.ReadStateChunk(good, 0);
  const int width = 1024;
  IByteChunk cut;
  cut.Put(&width);
  // Only the width is present; height and scale read as 0, a prefix that is not accepted, so the
  // 2.0 scale stays remembered.
  EXPECT_EQ(plugin.ReadStateChunk(cut, 0), -1);
  EXPECT_EQ(plugin.GetRememberedEditorSize().scale, 2.0f);
  IByteChunk empty;
  // An empty chunk reads as 0, 0, 0, which the table above accepts as nothing remembered, so the
  // remembered size is cleared although the read fails.
  EXPECT_EQ(plugin.ReadStateChunk(empty, 0), -1);
  EXPECT_FALSE(plugin.GetRememberedEditorSize().AllNonZero());
}

TEST(StateChunk, MissingValuesStopTheRestoreWhereTheDataEnds)
{
  Tavrel plugin{iplug::InstanceInfo{}};
  // Non-default values on indices 20 to 22, which lie past the 20 values written below.
  plugin.WriteParamValue(kLink, kLinkOff);
  plugin.WriteParamValue(kMidSide, kMidSideOn);
  plugin.WriteParamValue(kOversampling, kOversamplingOn);
  IByteChunk chunk = Prefix(0, 0, 0.0f);
  for (int i = 0; i < 20; ++i)
    PutValues(chunk, {i == kLmLowFreq ? 2.5 : (i == kLmHighBoost ? 15.0 : 0.5)});

  EXPECT_EQ(plugin.ReadStateChunk(chunk, 0), -1);
  // The stepped frequency rounds 2.5 up to 3, and the boost is clamped from 15 to its maximum of
  // 10.
  EXPECT_EQ(plugin.ReadParamValue(kLmLowFreq), 3.0);
  EXPECT_EQ(plugin.ReadParamValue(kLmHighBoost), 10.0);
  EXPECT_EQ(plugin.ReadParamValue(kLmLowBoost), 0.5);
  // kLink comes back as kLinkOn though the chunk holds no value for it, while Oversampling keeps
  // the value written before the read.
  EXPECT_EQ(plugin.ReadParamValue(kLink), kLinkOn);
  EXPECT_EQ(plugin.ReadParamValue(kMidSide), kMidSideOn);
  EXPECT_EQ(plugin.ReadParamValue(kOversampling), kOversamplingOn);
  // The reset pass ran for every parameter, the untouched ones included.
  EXPECT_EQ(plugin.Engine().settings.linked, 1);
  EXPECT_EQ(plugin.Engine().settings.midSide, 1);
  EXPECT_EQ(plugin.Engine().settings.dryDelayLength, 80);
}

TEST(StateChunk, ShortOrMisplacedChunksChangeNoValue)
{
  struct Case { std::vector<unsigned char> bytes; int start; };
  // An empty chunk, 5 bytes, a negative start, and a start far past the end of a full-length
  // chunk.
  const Case cases[] = {{{}, 0}, {{1, 2, 3, 4, 5}, 0}, {std::vector<unsigned char>(196, 0x7F), -5},
                        {std::vector<unsigned char>(196, 0x7F), 1 << 30}};
  for (const Case& c : cases)
  {
    Tavrel plugin{iplug::InstanceInfo{}};
    plugin.WriteParamValue(kLmOutput, 4.0);
    IByteChunk chunk;
    chunk.PutBytes(c.bytes.data(), static_cast<int>(c.bytes.size()));
    // Each is refused whole: the output keeps its 4 dB and its gain of 10^(4/20), about 1.585.
    EXPECT_EQ(plugin.ReadStateChunk(chunk, c.start), -1);
    EXPECT_EQ(plugin.ReadParamValue(kLmOutput), 4.0);
    EXPECT_EQ(plugin.Engine().settings.outputGain[0], std::pow(10.0, 4.0 / 20.0));
  }
}

TEST(StateChunk, GarbageValuesAreClampedAndNaNFallsBackToTheDefault)
{
  Tavrel plugin{iplug::InstanceInfo{}};
  IByteChunk chunk = Prefix(1024, 638, 1.0f);
  for (int i = 0; i < kParamCount; ++i)
    PutValues(chunk, {i % 3 == 0 ? NAN : (i % 3 == 1 ? INFINITY : -1e308)});
  EXPECT_EQ(plugin.ReadStateChunk(chunk, 0), 196);
  for (int i = 0; i < kParamCount; ++i)
  {
    const iplug::IParam& p = *plugin.GetParam(i);
    // NaN takes the default, +infinity clamps to the maximum and -1e308 to the minimum, so L/M
    // Output (index 10) lands on +12 dB and R/S Output (index 11) on -12 dB.
    const double expected = i % 3 == 0 ? p.GetDefault() : (i % 3 == 1 ? p.GetMax() : p.GetMin());
    EXPECT_EQ(plugin.ReadParamValue(i), expected) << i;
  }
  // Clamping keeps the dB-to-gain conversion finite on both channels.
  for (int k = 0; k < 2; ++k)
    EXPECT_TRUE(std::isfinite(plugin.Engine().settings.outputGain[k]));
}

} // namespace
