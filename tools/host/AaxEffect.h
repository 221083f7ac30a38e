#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/host/AaxRecordingHost.h"

namespace aaxhost {

// What the effect told its host through the controller.
struct ControllerRecord
{
  struct LatencyReport
  {
    int32_t samples;
    // The effect's own latency while the host was being told.
    int32_t effectLatencyMeanwhile;
    std::thread::id thread;
  };

  std::vector<LatencyReport> latencyReports;
  std::vector<std::pair<std::string, double>> parameterValues;
  // The thread of each of parameterValues.
  std::vector<std::thread::id> parameterValueThreads;
  std::vector<std::string> edits;
};

// One effect instance as a host drives it: made through the descriptor's
// creation callback (ID 0), processing through the process function of one
// of the descriptor's components. Releases the instance when destroyed.
class AaxEffect
{
public:
  // Throws std::runtime_error when no instance can be made.
  AaxEffect(const RecordedDescriptor& descriptor, int configuration);
  ~AaxEffect();
  AaxEffect(const AaxEffect&) = delete;
  AaxEffect& operator=(const AaxEffect&) = delete;

  TavrelAaxEffectParameters* Handle() const { return mEffect; }
  const TavrelAaxEffectParametersFunctions& Functions() const { return *mEffect->functions; }
  // Channels of the component's stem format.
  int NChannels() const { return mNChannels; }
  ControllerRecord& Controller() { return mRecord; }
  // A copy, for a test whose effect calls the controller from threads of its own meanwhile.
  ControllerRecord ControllerSnapshot() const;

  AAX_Result Initialize(double sampleRate);
  // One block through the component's process function.
  AAX_Result Render(float** inputs, float** outputs, int32_t nFrames);
  AAX_Result Render(std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs);

  std::vector<std::string> ParameterIdentifiers() const;
  std::string ParameterName(const std::string& identifier) const;
  double Normalized(const std::string& identifier) const;
  AAX_Result Update(const std::string& identifier, double normalized);
  int32_t Latency() const;
  int32_t NumberOfChanges() const;

  // The chunk's bytes; empty when the effect refuses.
  std::vector<unsigned char> GetChunk(uint32_t chunkId, AAX_Result* result = nullptr) const;
  // Offers `data` with a stated size of its own (the data's length unless given).
  AAX_Result SetChunk(uint32_t chunkId, std::vector<unsigned char> data, std::optional<int32_t> statedSize = {});

private:
  double mSampleRate = 0.0;
  TavrelAaxEffectParameters* mEffect = nullptr;
  TavrelAaxProcessFunction mProcess = nullptr;
  int mNChannels = 0;
  TavrelAaxController mController{};
  mutable std::mutex mRecordMutex;
  ControllerRecord mRecord;
};

} // namespace aaxhost
