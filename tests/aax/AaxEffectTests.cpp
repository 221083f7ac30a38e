/*
 * Exercises the parameter and chunk entry points of a stereo effect loaded from the bundle:
 * identifiers, normalised updates, chunk count, id, size, reads and restores, and how latency
 * changes reach the host's controller. The single chunk holds a 12-byte header followed by one
 * double of plain value per parameter, which ChunkValue reads back. Restores are checked for exact
 * bytes and for the values handed to the controller, and malformed host buffers for what they
 * leave alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/aax/AaxBundleFixture.h"

namespace {

constexpr uint32_t kChunkId = TAVREL_AAX_FOUR_CHAR_CODE('T', 'v', 'r', '1');
// An id the effect does not use, for the refusal paths.
constexpr uint32_t kOtherChunkId = TAVREL_AAX_FOUR_CHAR_CODE('T', 'v', 'r', '2');
// 12 header bytes plus 23 parameters of 8 bytes each: 12 + 184 = 196.
constexpr int kChunkSize = 196;

class AaxEffectParameters : public AaxBundleTest
{
protected:
  // Each test gets a fresh stereo effect.
  AaxEffectParameters() : effect(MakeEffect(1)) {}

  // A plain value from a chunk: parameter i's double at 12 + 8 i.
  static double ChunkValue(const std::vector<unsigned char>& chunk, int paramIdx)
  {
    double value = 0.0;
    // memcpy reads the double without needing the offset to be aligned.
    std::memcpy(&value, chunk.data() + 12 + 8 * paramIdx, sizeof(value));
    return value;
  }

  std::unique_ptr<aaxhost::AaxEffect> effect;
};

TEST_F(AaxEffectParameters, ParametersGoByIndexPlusOneThenTheMasterBypass)
{
  std::vector<std::string> expected;
  // The 23 plugin parameters come first, as "1" to "23".
  for (int i = 1; i <= 23; ++i)
    expected.push_back(std::to_string(i));
  expected.push_back("Master Bypass");
  EXPECT_EQ(effect->ParameterIdentifiers(), expected);
  EXPECT_EQ(effect->ParameterName("1"), "L/M Low Boost");
  EXPECT_EQ(effect->ParameterName("23"), "Oversampling");
  EXPECT_EQ(effect->ParameterName("Master Bypass"), "Master Bypass");
  EXPECT_EQ(effect->Normalized("Master Bypass"), 0.0);
}

TEST_F(AaxEffectParameters, UpdatesSetTheNormalisedValue)
{
  // "11" is L/M Output, -12 to 12 dB on a linear shape; "22" Mid/Side, a switch.
  EXPECT_EQ(effect->Update("11", 0.75), AAX_SUCCESS);
  EXPECT_EQ(effect->Normalized("11"), 0.75);
  // On −12 to 12 dB, linear: −12 + 0.75 × 24 = 6.
  EXPECT_EQ(ChunkValue(effect->GetChunk(kChunkId), 10), 6.0);
  EXPECT_EQ(effect->Update("22", 0.0), AAX_SUCCESS);
  EXPECT_EQ(ChunkValue(effect->GetChunk(kChunkId), 21), 0.0);
  EXPECT_EQ(effect->Update("Master Bypass", 1.0), AAX_SUCCESS);
  EXPECT_EQ(effect->Normalized("Master Bypass"), 1.0);

  // "0" and "24" fall outside 1 to 23, and an empty or null identifier names nothing.
  EXPECT_EQ(effect->Update("0", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(effect->Update("24", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(effect->Update("", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(effect->Functions().updateParameterNormalized(effect->Handle(), nullptr, 0.5),
            AAX_ERROR_INVALID_PARAMETER_ID);
  // No update here, accepted or refused, hands values to the controller. Only a chunk restore does
  // that.
  EXPECT_TRUE(effect->Controller().parameterValues.empty());
}

TEST_F(AaxEffectParameters, OneChunkUnderThePluginCode)
{
  const TavrelAaxEffectParametersFunctions& f = effect->Functions();
  int32_t count = 0;
  EXPECT_EQ(f.getNumberOfChunks(effect->Handle(), &count), AAX_SUCCESS);
  EXPECT_EQ(count, 1);

  struct IndexCase
  {
    int32_t index;
    uint32_t chunkId;
    AAX_Result result;
  };
  for (const IndexCase& c : {IndexCase{0, kChunkId, AAX_SUCCESS}, IndexCase{1, 0, AAX_ERROR_INVALID_CHUNK_INDEX},
                             IndexCase{-1, 0, AAX_ERROR_INVALID_CHUNK_INDEX}})
  {
    // Prefilled, so the check shows the id is overwritten on success and set to 0 on failure.
    uint32_t chunkId = 12345;
    EXPECT_EQ(f.getChunkIdFromIndex(effect->Handle(), c.index, &chunkId), c.result) << c.index;
    EXPECT_EQ(chunkId, c.chunkId) << c.index;
  }

  uint32_t size = 12345;
  EXPECT_EQ(f.getChunkSize(effect->Handle(), kChunkId, &size), AAX_SUCCESS);
  EXPECT_EQ(size, static_cast<uint32_t>(kChunkSize));
  // The size is cleared to 0 for an unknown id.
  EXPECT_EQ(f.getChunkSize(effect->Handle(), kOtherChunkId, &size), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(size, 0u);

  AAX_Result result = AAX_SUCCESS;
  EXPECT_EQ(effect->GetChunk(kChunkId, &result).size(), static_cast<size_t>(kChunkSize));
  EXPECT_EQ(result, AAX_SUCCESS);
  effect->GetChunk(kOtherChunkId, &result);
  EXPECT_EQ(result, AAX_ERROR_INVALID_CHUNK_ID);

  // A buffer that cannot hold the whole chunk is refused and left as it was.
  for (int32_t capacity : {kChunkSize - 1, 12, 0, -1})
  {
    // The 0xA5 fill shows the refused read wrote nothing.
    std::vector<unsigned char> buffer(kChunkSize, 0xA5);
    // The stated size 7 must come back unchanged after the refusal.
    TavrelAaxChunk tooSmall{kChunkId, 7, capacity, buffer.data()};
    EXPECT_EQ(f.getChunk(effect->Handle(), kChunkId, &tooSmall), AAX_ERROR_CHUNK_BUFFER_TOO_SMALL) << capacity;
    EXPECT_EQ(tooSmall.size, 7) << capacity;
    EXPECT_EQ(buffer, std::vector<unsigned char>(kChunkSize, 0xA5)) << capacity;
  }
  // Enough capacity but no data pointer gives the null-object code, not a size error.
  TavrelAaxChunk noData{kChunkId, 0, kChunkSize, nullptr};
  EXPECT_EQ(f.getChunk(effect->Handle(), kChunkId, &noData), AAX_ERROR_NULL_OBJECT);
}

TEST_F(AaxEffectParameters, AChunkRoundTripsExactlyAndIsHandedToTheHost)
{
  // Values no normalised round trip would keep bit for bit.
  effect->Update("1", 0.123456789);
  effect->Update("5", 0.987654321);
  effect->Update("11", 1.0 / 3.0);
  effect->Update("15", 0.5);
  effect->Update("23", 1.0);
  // Read before restoring, to compare the restored chunk byte for byte.
  const std::vector<unsigned char> saved = effect->GetChunk(kChunkId);
  ASSERT_EQ(saved.size(), static_cast<size_t>(kChunkSize));

  std::unique_ptr<aaxhost::AaxEffect> restored = MakeEffect(1);
  // A freshly made effect counts no changes.
  EXPECT_EQ(restored->NumberOfChanges(), 0);
  EXPECT_EQ(restored->SetChunk(kChunkId, saved), AAX_SUCCESS);
  EXPECT_EQ(restored->GetChunk(kChunkId), saved);
  // A whole-chunk restore counts as a single change.
  EXPECT_EQ(restored->NumberOfChanges(), 1);

  const auto& handed = restored->Controller().parameterValues;
  // Every parameter is handed to the controller in identifier order, with the original's
  // normalised value.
  ASSERT_EQ(handed.size(), 23u);
  for (int i = 0; i < 23; ++i)
  {
    const std::string identifier = std::to_string(i + 1);
    EXPECT_EQ(handed[static_cast<size_t>(i)].first, identifier);
    EXPECT_EQ(handed[static_cast<size_t>(i)].second, effect->Normalized(identifier)) << identifier;
  }
}

TEST_F(AaxEffectParameters, AChunkUnderAnotherIdChangesNothing)
{
  const std::vector<unsigned char> before = effect->GetChunk(kChunkId);
  ASSERT_EQ(before.size(), static_cast<size_t>(kChunkSize));
  // Keeps the 12 header bytes and zeroes the values, so only the chunk id makes it invalid.
  std::vector<unsigned char> other(before.begin(), before.begin() + 12);
  other.resize(before.size(), 0);
  EXPECT_EQ(effect->SetChunk(kOtherChunkId, other), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(effect->GetChunk(kChunkId), before);
  // A refused restore counts no change and hands nothing over.
  EXPECT_EQ(effect->NumberOfChanges(), 0);
  EXPECT_TRUE(effect->Controller().parameterValues.empty());
}

// Only the bytes the host's buffer holds count, whatever size it states.
TEST_F(AaxEffectParameters, AChunkCountsNoFurtherThanItsData)
{
  effect->Update("3", 0.4);
  effect->Update("20", 0.0);
  const std::vector<unsigned char> saved = effect->GetChunk(kChunkId);
  struct Case
  {
    size_t dataLength;
    int32_t statedSize;
    bool restoresAll;
  };
  // A stated size above the data length is bounded by the data. A negative size, or one below the
  // chunk's 196 bytes, restores only part. 20 bytes or none of data also restore only part.
  const Case cases[] = {
    {saved.size(), 1 << 30, true}, {saved.size(), kChunkSize + 1, true}, {saved.size(), -5, false},
    {20, kChunkSize, false},       {0, kChunkSize, false},               {saved.size(), 100, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.dataLength << " bytes stated as " << c.statedSize);
    std::unique_ptr<aaxhost::AaxEffect> restored = MakeEffect(1);
    const std::vector<unsigned char> data(saved.begin(), saved.begin() + static_cast<long>(c.dataLength));
    EXPECT_EQ(restored->SetChunk(kChunkId, data, c.statedSize), AAX_SUCCESS);
    // All values return only when both the data and the stated size cover the whole chunk. Every
    // case still succeeds and counts one change.
    EXPECT_EQ(restored->GetChunk(kChunkId) == saved, c.restoresAll);
    EXPECT_EQ(restored->NumberOfChanges(), 1);
  }
}

TEST_F(AaxEffectParameters, TheHostLearnsANewLatencyFromTheUpdateBeforeAnyRenderRunsWithIt)
{
  std::vector<std::vector<float>> in(2, std::vector<float>(64, 0.25f)), out = in;
  // The defaults' latency from initialisation on, so the first render call changes nothing.
  ASSERT_EQ(effect->Latency(), 16);
  EXPECT_EQ(effect->Render(in, out), AAX_SUCCESS);
  EXPECT_TRUE(effect->Controller().latencyReports.empty());

  // "23" is Oversampling; turning it on raises the latency from 16 to 80.
  effect->Update("23", 1.0);
  const auto& reports = effect->Controller().latencyReports;
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].samples, 80);
  // The effect already runs at 80 when the report arrives, so the host learns the new latency
  // during the update, before any render uses it.
  EXPECT_EQ(reports[0].effectLatencyMeanwhile, 80);
  EXPECT_EQ(effect->Render(in, out), AAX_SUCCESS);
  EXPECT_EQ(effect->Render(in, out), AAX_SUCCESS);
  // Later renders at the same latency report nothing more.
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(effect->Latency(), 80);
}

} // namespace
