// The AAX bundle under a host's threads: a render thread without pause while the host's other
// threads restore chunks and update parameters. Run alone with `ctest -L threads`, and under the
// sanitizers in their own trees.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "plugin/ParamIndex.h"
#include "tests/aax/AaxBundleFixture.h"
#include "tests/support/WaitUntil.h"

namespace {

// The four-char identifier under which GetChunk and SetChunk exchange the state blob; every chunk
// in these tests uses it.
constexpr uint32_t kChunkId = TAVREL_AAX_FOUR_CHAR_CODE('T', 'v', 'r', '1');
// Upper bound for each WaitUntil below, so a wait that runs out fails its assertion rather than
// hanging the run.
constexpr std::chrono::seconds kPatience{10};

using Plain = std::map<int, double>;

// Host-side parameter ids are the index plus one, as decimal text: index 0 becomes "1".
std::string Id(int paramIdx) { return std::to_string(paramIdx + 1); }

// Returns 23 doubles read from byte 12 onward, which is past the width, height and scale that the
// editor tests write at bytes 0, 4 and 8. A chunk shorter than 12 + 8 × 23 = 196 bytes yields all
// zeros, so a comparison still runs instead of reading past the end.
std::vector<double> ChunkValues(const std::vector<unsigned char>& chunk)
{
  std::vector<double> values(23);
  if (chunk.size() >= 12 + 8 * values.size())
    std::memcpy(values.data(), chunk.data() + 12, 8 * values.size());
  return values;
}

// The host's render thread: 64 frames at a time until stopped.
class RenderThread
{
public:
  explicit RenderThread(aaxhost::AaxEffect& effect) : mEffect(effect) {}
  ~RenderThread() { Stop(); }

  void Start()
  {
    mThread = std::thread([this] {
      // Two channels of 64 frames at 0.125. The output starts as a copy of the input so that its
      // shape matches.
      std::vector<std::vector<float>> in(2, std::vector<float>(64, 0.125f)), out = in;
      while (!mStopping)
      {
        // A failed render only clears the flag and the loop goes on, so the restoring thread is
        // never held up; AllRendered reports the failure after Stop.
        if (mEffect.Render(in, out) != AAX_SUCCESS)
          mAllOk = false;
        // Counted even when Render fails, so WaitForBlocks measures calls made, not successes.
        ++mBlocks;
      }
    });
  }
  void Stop()
  {
    // The flag is checked once per block, so join waits at most one Render call. The destructor
    // also calls Stop, so an ASSERT that returns early still joins; destroying a joinable
    // std::thread would call std::terminate.
    mStopping = true;
    if (mThread.joinable())
      mThread.join();
  }
  bool WaitForBlocks(long count)
  {
    // The target is relative to the count at call time, so blocks rendered before the call do not
    // count toward it.
    const long target = mBlocks.load() + count;
    return WaitUntil([&] { return mBlocks.load() >= target; }, kPatience);
  }
  std::thread::id Id() const { return mThread.get_id(); }
  bool AllRendered() const { return mAllOk.load(); }

private:
  aaxhost::AaxEffect& mEffect;
  std::thread mThread;
  std::atomic<bool> mStopping{false};
  std::atomic<long> mBlocks{0};
  std::atomic<bool> mAllOk{true};
};

class AaxThreads : public AaxBundleTest
{
protected:
  std::vector<unsigned char> ChunkWith(const Plain& plain)
  {
    // Starts from a fresh effect's own chunk, so the prefix and every value not listed keep their
    // defaults. Each entry overwrites the 8-byte double at 12 + 8 × index; for example, index 2
    // lands at bytes 28 to 35.
    std::vector<unsigned char> chunk = MakeEffect(1)->GetChunk(kChunkId);
    for (const auto& [paramIdx, value] : plain)
      std::memcpy(chunk.data() + 12 + 8 * paramIdx, &value, sizeof value);
    return chunk;
  }
};

TEST_F(AaxThreads, ChunksRestoredWhileRenderingLoseNothingAndLatencyIsToldFromTheRestoringThread)
{
  // Linked without oversampling; unlinked with R/S values of their own and oversampling on.
  const std::vector<unsigned char> chunks[] = {
    ChunkWith({{kLmLowBoost, 2.0}, {kRsLowBoost, 2.0}, {kLink, kLinkOn}, {kOversampling, kOversamplingOff}}),
    ChunkWith({{kLmLowBoost, 4.0}, {kRsLowBoost, 7.0}, {kRsHighBoost, 9.0}, {kRsOutput, -3.0}, {kLink, kLinkOff},
               {kOversampling, kOversamplingOn}}),
  };
  // These are the latencies expected after chunks[0] and chunks[1] respectively. The second chunk
  // turns oversampling on, and with it the latency goes from 16 to 80 samples.
  const int latencies[] = {16, 80};
  std::unique_ptr<aaxhost::AaxEffect> effect = MakeEffect(1);
  RenderThread render(*effect);
  render.Start();
  constexpr int kRestores = 24;
  for (int i = 0; i < kRestores; ++i)
  {
    const std::vector<unsigned char>& chunk = chunks[i % 2];
    ASSERT_EQ(effect->SetChunk(kChunkId, chunk), AAX_SUCCESS) << i;
    // The values are checked right after SetChunk and again after three more blocks. A restore
    // that the render thread applied late, or that a link step undid, would show up at the second
    // check.
    EXPECT_EQ(ChunkValues(effect->GetChunk(kChunkId)), ChunkValues(chunk)) << "right after restore " << i;
    ASSERT_TRUE(render.WaitForBlocks(3));
    EXPECT_EQ(ChunkValues(effect->GetChunk(kChunkId)), ChunkValues(chunk)) << "blocks after restore " << i;
    EXPECT_EQ(effect->Latency(), latencies[i % 2]) << i;
    // An update between restores, unlinked: stays as the host set it.
    if (i % 2 == 1)
    {
      // The test expects normalized 0.5 to read back as plain 5.0 in the chunk. It also expects
      // that value to survive two further blocks while unlinked.
      ASSERT_EQ(effect->Update(Id(kRsHighBoost), 0.5), AAX_SUCCESS);
      ASSERT_TRUE(render.WaitForBlocks(2));
      EXPECT_EQ(ChunkValues(effect->GetChunk(kChunkId))[kRsHighBoost], 5.0) << i;
    }
  }
  render.Stop();
  EXPECT_TRUE(render.AllRendered());

  const aaxhost::ControllerRecord record = effect->ControllerSnapshot();
  // There are 23 reports for 24 restores, because the loop below pairs report i with restore i +
  // 1. The first restore, to chunks[0], is therefore expected to report nothing.
  ASSERT_EQ(record.latencyReports.size(), static_cast<size_t>(kRestores - 1));
  for (size_t i = 0; i < record.latencyReports.size(); ++i)
  {
    EXPECT_EQ(record.latencyReports[i].samples, latencies[(i + 1) % 2]) << i;
    // Each latency report must come from this thread, the one calling SetChunk, and not from the
    // render thread.
    EXPECT_EQ(record.latencyReports[i].thread, std::this_thread::get_id()) << i;
  }
}

TEST_F(AaxThreads, TheLinkStepsCopiesReachTheControllerOnceFromANonAudioThread)
{
  std::unique_ptr<aaxhost::AaxEffect> effect = MakeEffect(1);
  RenderThread render(*effect);
  render.Start();
  // The host updates only L/M High Boost. The R/S High Boost value the test waits for must be the
  // effect's own copy.
  ASSERT_EQ(effect->Update(Id(kLmHighBoost), 0.25), AAX_SUCCESS);
  auto copies = [&] {
    const aaxhost::ControllerRecord record = effect->ControllerSnapshot();
    std::vector<std::pair<std::pair<std::string, double>, std::thread::id>> found;
    for (size_t i = 0; i < record.parameterValues.size(); ++i)
    {
      if (record.parameterValues[i].first == Id(kRsHighBoost))
        found.push_back({record.parameterValues[i], record.parameterValueThreads[i]});
    }
    return found;
  };
  EXPECT_TRUE(WaitUntil([&] { return !copies().empty(); }, kPatience));
  // Twenty more blocks give any repeated copy time to appear, so the size check of 1 below means
  // the copy was sent exactly once.
  ASSERT_TRUE(render.WaitForBlocks(20));
  render.Stop();

  const auto found = copies();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].first.second, 0.25);
  EXPECT_NE(found[0].second, render.Id());
  // The copy must come neither from the render thread nor from this test thread.
  EXPECT_NE(found[0].second, std::this_thread::get_id());
  EXPECT_EQ(effect->Normalized(Id(kRsHighBoost)), 0.25);
}

} // namespace
