#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "platform/aax/AAX_CIPlugParameters.h"
#include "platform/toolkit/IPlugAPIBase.h"
#include "platform/toolkit/IPlugProcessor.h"

namespace iplug {

// What the AAX creation callback passes to a new instance: nothing.
struct InstanceInfo
{
};

// The format base of the AAX plug-in. The host drives it through the effect
// parameters part: the plug-in's parameters under the identifiers "1" to "N"
// (index plus one) and the master bypass, one chunk of saved state under the
// plug-in's code, and the render call of 32-bit buffers.
class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters
{
public:
  IPlugAAX(const InstanceInfo& info, const PluginConfig& config);
  // Stops the notifier's calls first; they reach nothing of the plug-in's own.
  ~IPlugAAX() override;

  static std::string AaxParameterId(int paramIdx) { return std::to_string(paramIdx + 1); }

  // Lists the parameters for the host, stores the host's sample rate (one
  // that is not a usable rate is ignored), then resets the engine. No pass
  // over the parameters' handlers runs. From here on the render call may run
  // at any time, so changes go through it.
  AAX_Result EffectInit() override;

  AAX_Result GetParameterNormalizedValue(const char* identifier, double* normalized) const override;
  // The host's update: the parameter takes the value, and its handler runs at
  // the start of the next render call (at once before initialisation).
  AAX_Result UpdateParameterNormalizedValue(const char* identifier, double normalized) override;

  AAX_Result GetNumberOfChunks(int32_t* count) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) override;
  AAX_Result GetChunk(AAX_CTypeID chunkId, TavrelAaxChunk* chunk) override;
  AAX_Result SetChunk(AAX_CTypeID chunkId, const TavrelAaxChunk* chunk) override;

  // The latency the latest values imply, right even before a render call has
  // run with them.
  AAX_Result GetSignalLatency(int32_t* samples) const override;
  // Tells the host's controller of a latency the latest values imply and it
  // has not been told, from the calling thread, never the audio thread.
  void TellHostOfLatencyChange() override;

  void BeginInformHostOfParamChange(int paramIdx) override;
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;
  void EndInformHostOfParamChange(int paramIdx) override;

  bool GetMasterBypass() const { return mMasterBypass.load(std::memory_order_relaxed); }

  // The host's container of the open editor (copied; null once it closes),
  // which hears of every change of the editor's size.
  void SetViewContainer(const TavrelAaxViewContainer* container);
  void EditorResized(int width, int height, float scale) override;
  // The editor's size in pixels: the open one's, or what the next opening asks for.
  void GetEditorViewSize(int& width, int& height) const;

protected:
  // A block longer than any before first enlarges the kit's buffers and
  // resets the engine; if they cannot grow, it is processed in pieces.
  void RenderAudio(float** inputs, float** outputs, int nChannels, int nFrames) override;

private:
  int LatencyForHost() const { return LatencyOfValues(LatestParamValues()); }
  // The module's notifier hands the host what the render call changed: the
  // link step's values, and a latency the host has not heard of.
  void StartHostNotifications();
  void NotifyHost();

  AAX_CTypeID ChunkId() const { return static_cast<AAX_CTypeID>(GetUniqueID()); }
  bool IsPluginParameter(int position) const { return position >= 0 && position < NParams(); }

  std::atomic<bool> mMasterBypass{false};
  TavrelAaxViewContainer mViewContainer{};
  bool mHasViewContainer = false;
  bool mParametersListed = false;

  // Held while the controller hears of a latency, so that the host hears them in order.
  std::recursive_mutex mLatencyTellMutex;
  std::atomic<int> mToldLatency{0};
  std::atomic<int> mNotifierToken{0};
};

} // namespace iplug
