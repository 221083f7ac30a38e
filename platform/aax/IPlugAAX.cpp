/*
 * Adapts the kit's plug-in to the AAX effect-parameters base. EffectInit lists the parameters
 * once, takes the sample rate, resets the engine and registers NotifyHost with the module's
 * HostNotifier. From then on the notifier's ticks pass the values the render call changed back to
 * the host, along with any new latency. Host updates pass through the base class's store and then
 * into ChangeParamFromOutside. Saved state is the single chunk that WriteStateChunk writes, under
 * ChunkId. mToldLatency, set under mLatencyTellMutex, holds the last latency the host heard, so
 * that each change is told once.
 */
#include "platform/aax/IPlugAAX.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/toolkit/HostNotifier.h"

namespace iplug {

namespace {

// Rounds to the nearest pixel: 100 points at scale 1.5 give 150, and 3 points give 4.5, which
// lround turns into 5.
int Pixels(int points, float scale) { return static_cast<int>(std::lround(points * scale)); }

} // namespace

IPlugAAX::IPlugAAX(const InstanceInfo&, const PluginConfig& config)
  : IPlugAPIBase(config)
  , IPlugProcessor(config)
{
}

IPlugAAX::~IPlugAAX()
{
  // Taking the token and clearing it in one step means Remove runs at most once.
  if (const int token = mNotifierToken.exchange(0))
    HostNotifier::ForModule().Remove(token);
}

AAX_Result IPlugAAX::EffectInit()
{
  // The plug-in's parameters are defined after this base is built, so they
  // are listed for the host here, in index order, with the bypass last.
  if (!mParametersListed)
  {
    // Parameter i gets the identifier i + 1, so index 0 is "1".
    for (int i = 0; i < NParams(); ++i)
    {
      const IParam* param = GetParam(i);
      AddParameter(AaxParameterId(i), param->GetName(), param->GetNormalized());
    }
    // The bypass uses kMasterBypassId as both its identifier and its name, and starts off.
    AddParameter(kMasterBypassId, kMasterBypassId, 0.0);
    mParametersListed = true;
  }
  double sampleRate = 0.0;
  // If the host gives no rate, or one that IsUsableSampleRate rejects, the earlier rate stays.
  if (GetHostSampleRate(sampleRate) && IsUsableSampleRate(sampleRate))
    SetSampleRate(sampleRate);
  ResetEngineState();
  StartHostNotifications();
  return AAX_SUCCESS;
}

void IPlugAAX::StartHostNotifications()
{
  // A second EffectInit leaves the existing registration in place.
  if (mNotifierToken.load() != 0)
    return;
  {
    std::lock_guard<std::recursive_mutex> lock(mLatencyTellMutex);
    // Seeds the told latency with the present one, so NotifyHost tells only of later changes.
    mToldLatency.store(LatencyForHost(), std::memory_order_release);
  }
  SetAudioMayRun(true);
  // The lambda captures this; the destructor's Remove is what ends these calls.
  mNotifierToken.store(HostNotifier::ForModule().Add([this] { NotifyHost(); }));
}

void IPlugAAX::NotifyHost()
{
  TakeParamsChangedInProcess([&](int paramIdx) {
    // Each parameter the render call changed goes to the host as the normalized form of its latest
    // value.
    SetParameterNormalizedValue(AaxParameterId(paramIdx).c_str(), GetParam(paramIdx)->ToNormalized(LatestParamValue(paramIdx)));
  });
  // Called by name: the notifier may tick while the plug-in's own part is being destroyed.
  if (!OutsideChangeInFlight() && GetLatency() != mToldLatency.load(std::memory_order_acquire))
    IPlugAAX::TellHostOfLatencyChange();
}

void IPlugAAX::TellHostOfLatencyChange()
{
  std::lock_guard<std::recursive_mutex> lock(mLatencyTellMutex);
  // The latency is computed and compared under the lock, so two threads that both see a change
  // tell it once, and in order.
  const int latency = LatencyForHost();
  if (latency == mToldLatency.load(std::memory_order_relaxed))
    return;
  mToldLatency.store(latency, std::memory_order_release);
  SetSignalLatency(latency);
}

AAX_Result IPlugAAX::GetParameterNormalizedValue(const char* identifier, double* normalized) const
{
  // The bypass and unknown identifiers find no position from 0 to NParams() - 1, so the base class
  // answers for them.
  const int position = FindParameter(identifier);
  if (!IsPluginParameter(position))
    return AAX_CIPlugParameters::GetParameterNormalizedValue(identifier, normalized);
  if (!normalized)
    return AAX_ERROR_NULL_OBJECT;
  *normalized = GetParam(position)->ToNormalized(LatestParamValue(position));
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(const char* identifier, double normalized)
{
  const AAX_Result result = AAX_CIPlugParameters::UpdateParameterNormalizedValue(identifier, normalized);
  if (result != AAX_SUCCESS)
    return result;
  const int position = FindParameter(identifier);
  // The value is read back from the base class's store rather than taken from the argument.
  const double stored = StoredNormalizedValue(position);
  if (!IsPluginParameter(position))
  {
    // Here, any position that is not a plug-in parameter is treated as the bypass: a value above
    // 0.5 turns it on, so 1.0 is on and 0.5 is off.
    mMasterBypass.store(stored > 0.5, std::memory_order_relaxed);
    return AAX_SUCCESS;
  }
  ChangeParamFromOutside(position, stored, kHost);
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetNumberOfChunks(int32_t* count) const
{
  if (!count)
    return AAX_ERROR_NULL_OBJECT;
  *count = 1;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const
{
  if (!chunkId)
    return AAX_ERROR_NULL_OBJECT;
  // Only index 0 exists; any other index yields a zero ID and the error.
  if (index != 0)
  {
    *chunkId = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  }
  *chunkId = ChunkId();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID chunkId, uint32_t* size)
{
  if (!size)
    return AAX_ERROR_NULL_OBJECT;
  if (chunkId != ChunkId())
  {
    *size = 0;
    return AAX_ERROR_INVALID_CHUNK_ID;
  }
  IByteChunk state;
  // The size is found by writing the whole state, the same way GetChunk produces the bytes it
  // copies.
  WriteStateChunk(state);
  *size = static_cast<uint32_t>(state.Size());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID chunkId, TavrelAaxChunk* chunk)
{
  if (chunkId != ChunkId())
    return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk || !chunk->data)
    return AAX_ERROR_NULL_OBJECT;
  IByteChunk state;
  WriteStateChunk(state);
  // Nothing is copied when the host's buffer is too small.
  if (chunk->capacity < state.Size())
    return AAX_ERROR_CHUNK_BUFFER_TOO_SMALL;
  std::memcpy(chunk->data, state.GetData(), static_cast<size_t>(state.Size()));
  chunk->chunkId = chunkId;
  chunk->size = state.Size();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID chunkId, const TavrelAaxChunk* chunk)
{
  if (chunkId != ChunkId())
    return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk)
    return AAX_ERROR_NULL_OBJECT;
  // The stated size counts only as far as the host's buffer reaches.
  const int available = chunk->data ? std::max(chunk->capacity, 0) : 0;
  // A size of 500 with a capacity of 300 reads 300 bytes; a negative size or null data reads none,
  // and the empty chunk still goes to ReadStateChunk.
  const int size = std::clamp(chunk->size, 0, available);
  IByteChunk state;
  if (size > 0)
    state.PutBytes(chunk->data, size);
  ReadStateChunk(state, 0);
  // After loading, each parameter's new value goes to the host, then the editor is updated and the
  // change count raised.
  for (int i = 0; i < NParams(); ++i)
    SetParameterNormalizedValue(AaxParameterId(i).c_str(), GetParam(i)->ToNormalized(LatestParamValue(i)));
  PushParamValuesToEditor();
  RaiseNumberOfChanges();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetSignalLatency(int32_t* samples) const
{
  if (!samples)
    return AAX_ERROR_NULL_OBJECT;
  *samples = LatencyForHost();
  return AAX_SUCCESS;
}

void IPlugAAX::BeginInformHostOfParamChange(int paramIdx)
{
  // Indices with no parameter are ignored here and in the two calls below.
  if (GetParam(paramIdx))
    TouchParameter(AaxParameterId(paramIdx).c_str());
}

void IPlugAAX::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  if (GetParam(paramIdx))
    SetParameterNormalizedValue(AaxParameterId(paramIdx).c_str(), normalizedValue);
}

void IPlugAAX::EndInformHostOfParamChange(int paramIdx)
{
  if (GetParam(paramIdx))
    ReleaseParameter(AaxParameterId(paramIdx).c_str());
}

void IPlugAAX::RenderAudio(float** inputs, float** outputs, int nChannels, int nFrames)
{
  // Changes that are waiting are applied before any buffer growth or reset.
  ApplyWaitingParamChanges();
  // When the buffers cannot grow, the block goes through in pieces of the size they have,
  // and the next longer block tries again.
  if (nFrames > GetBlockSize() && SetBlockSize(nFrames))
    ResetEngineState();
  // The same channel count is passed for both the inputs and the outputs.
  ProcessHostBuffers(inputs, nChannels, outputs, nChannels, nFrames, GetMasterBypass());
}

void IPlugAAX::SetViewContainer(const TavrelAaxViewContainer* container)
{
  mHasViewContainer = container != nullptr;
  // A null container also clears the copy, so its old callback is not called again.
  mViewContainer = container ? *container : TavrelAaxViewContainer{};
}

void IPlugAAX::EditorResized(int width, int height, float scale)
{
  IPlugAPIBase::EditorResized(width, height, scale);
  // The container is given pixels: the points times the scale, rounded.
  if (mHasViewContainer && mViewContainer.setViewSize)
    mViewContainer.setViewSize(mViewContainer.context, Pixels(width, scale), Pixels(height, scale));
}

void IPlugAAX::GetEditorViewSize(int& width, int& height) const
{
  int points[2] = {GetEditorWidth(), GetEditorHeight()};
  float scale = 1.0f;
  const EditorSize remembered = GetRememberedEditorSize();
  // The open editor's size comes first, then a remembered size whose fields are all non-zero, and
  // otherwise the editor's own width and height at scale 1.
  if (!GetOpenEditorSize(points[0], points[1], scale) && remembered.AllNonZero())
  {
    points[0] = remembered.width;
    points[1] = remembered.height;
    scale = remembered.scale;
  }
  width = Pixels(points[0], scale);
  height = Pixels(points[1], scale);
}

} // namespace iplug
