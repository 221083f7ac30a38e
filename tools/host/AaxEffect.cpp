/*
 * Drives one effect instance through its function table. The constructor picks one component's
 * process function and channel count, creates the instance, and fills a controller whose callbacks
 * reach back into this object through a context pointer. Initialize stores the sample rate that
 * the controller reports and hands the controller to the effect. The controller callbacks append
 * to one record under a mutex, so calls from the effect's own threads can be recorded together.
 * The getters wrap single table calls and return sentinel values when the effect leaves their
 * outputs unset.
 */
#include "tools/host/AaxEffect.h"

#include <stdexcept>

namespace aaxhost {

namespace {

AaxEffect& EffectOf(void* context) { return *static_cast<AaxEffect*>(context); }

} // namespace

AaxEffect::AaxEffect(const RecordedDescriptor& descriptor, int configuration)
{
  const RecordedCreationCallback* create = descriptor.CreationCallback(AAX_eProcPtrID_Create_EffectParameters);
  if (!create)
    throw std::runtime_error("the descriptor has no effect-parameters callback");
  // configuration is an index into components, so 1 needs at least two. These checks come before
  // the instance is created, so nothing needs releasing when they throw.
  if (configuration < 0 || configuration >= static_cast<int>(descriptor.components.size()))
    throw std::runtime_error("the descriptor has no such component");
  const RecordedComponent& component = *descriptor.components[static_cast<size_t>(configuration)];
  if (component.audioInputs.empty() || !component.process)
    throw std::runtime_error("the component cannot process");
  mProcess = component.process;
  // The channel count comes from the first input stem only, and Render passes that same count for
  // the outputs.
  mNChannels = TAVREL_AAX_STEM_CHANNEL_COUNT(component.audioInputs.front());
  mEffect = static_cast<TavrelAaxEffectParameters*>(create->Create());
  if (!mEffect)
    throw std::runtime_error("the creation callback made no effect");

  mController.apiVersion = TAVREL_AAX_API_VERSION;
  mController.context = this;
  mController.getSampleRate = [](void* context, double* sampleRate) {
    *sampleRate = EffectOf(context).mSampleRate;
    return static_cast<AAX_Result>(AAX_SUCCESS);
  };
  mController.setSignalLatency = [](void* context, int32_t samples) {
    AaxEffect& effect = EffectOf(context);
    // Latency() calls into the effect before the lock is taken, so the mutex is not held across
    // the effect's code. It captures what getLatency says while the report is being made.
    const int32_t meanwhile = effect.Latency();
    std::lock_guard<std::mutex> lock(effect.mRecordMutex);
    effect.mRecord.latencyReports.push_back({samples, meanwhile, std::this_thread::get_id()});
    return static_cast<AAX_Result>(AAX_SUCCESS);
  };
  mController.setParameterNormalized = [](void* context, const char* identifier, double normalized) {
    AaxEffect& effect = EffectOf(context);
    std::lock_guard<std::mutex> lock(effect.mRecordMutex);
    // The identifier is copied into a string, and its thread goes into the parallel vector, so
    // both vectors stay the same length.
    effect.mRecord.parameterValues.emplace_back(identifier, normalized);
    effect.mRecord.parameterValueThreads.push_back(std::this_thread::get_id());
    return static_cast<AAX_Result>(AAX_SUCCESS);
  };
  mController.beginParameterEdit = [](void* context, const char* identifier) {
    AaxEffect& effect = EffectOf(context);
    std::lock_guard<std::mutex> lock(effect.mRecordMutex);
    effect.mRecord.edits.push_back(std::string("begin ") + identifier);
    return static_cast<AAX_Result>(AAX_SUCCESS);
  };
  mController.endParameterEdit = [](void* context, const char* identifier) {
    AaxEffect& effect = EffectOf(context);
    std::lock_guard<std::mutex> lock(effect.mRecordMutex);
    effect.mRecord.edits.push_back(std::string("end ") + identifier);
    return static_cast<AAX_Result>(AAX_SUCCESS);
  };
}

// mEffect is never null here, because the constructor throws before an object could exist without
// it.
AaxEffect::~AaxEffect() { Functions().release(mEffect); }

ControllerRecord AaxEffect::ControllerSnapshot() const
{
  std::lock_guard<std::mutex> lock(mRecordMutex);
  // Copied while the lock is held; Controller() returns the live record without locking.
  return mRecord;
}

AAX_Result AaxEffect::Initialize(double sampleRate)
{
  // Stored before initialize, so a getSampleRate call made during initialisation already sees the
  // new rate.
  mSampleRate = sampleRate;
  return Functions().initialize(mEffect, &mController);
}

AAX_Result AaxEffect::Render(float** inputs, float** outputs, int32_t nFrames)
{
  return mProcess(mEffect, inputs, outputs, mNChannels, nFrames);
}

AAX_Result AaxEffect::Render(std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs)
{
  std::vector<float*> in, out;
  for (std::vector<float>& channel : inputs)
    in.push_back(channel.data());
  for (std::vector<float>& channel : outputs)
    out.push_back(channel.data());
  // Extra buffers are allowed, since only mNChannels is passed. The frame count comes from the
  // first input's length, so every buffer needs at least that many samples.
  if (static_cast<int>(in.size()) < mNChannels || static_cast<int>(out.size()) < mNChannels)
    throw std::runtime_error("fewer buffers than the component's channels");
  return Render(in.data(), out.data(), static_cast<int32_t>(inputs.front().size()));
}

std::vector<std::string> AaxEffect::ParameterIdentifiers() const
{
  int32_t count = 0;
  Functions().getNumberOfParameters(mEffect, &count);
  std::vector<std::string> identifiers;
  for (int32_t i = 0; i < count; ++i)
  {
    // The zero-filled buffer means a refused call leaves an empty string. Refused indices are
    // skipped, so the list can be shorter than count.
    char identifier[64] = {};
    if (Functions().getParameterIdentifier(mEffect, i, identifier, sizeof(identifier)) == AAX_SUCCESS)
      identifiers.emplace_back(identifier);
  }
  return identifiers;
}

std::string AaxEffect::ParameterName(const std::string& identifier) const
{
  char name[64] = {};
  if (Functions().getParameterName(mEffect, identifier.c_str(), name, sizeof(name)) != AAX_SUCCESS)
    return {};
  return name;
}

double AaxEffect::Normalized(const std::string& identifier) const
{
  // -1 is returned if the effect does not write a value; the call's result is ignored.
  double normalized = -1.0;
  Functions().getParameterNormalized(mEffect, identifier.c_str(), &normalized);
  return normalized;
}

AAX_Result AaxEffect::Update(const std::string& identifier, double normalized)
{
  return Functions().updateParameterNormalized(mEffect, identifier.c_str(), normalized);
}

int32_t AaxEffect::Latency() const
{
  int32_t samples = -1;
  Functions().getLatency(mEffect, &samples);
  return samples;
}

int32_t AaxEffect::NumberOfChanges() const
{
  // -1 is returned if the effect does not write the count.
  int32_t changes = -1;
  Functions().getNumberOfChanges(mEffect, &changes);
  return changes;
}

std::vector<unsigned char> AaxEffect::GetChunk(uint32_t chunkId, AAX_Result* result) const
{
  uint32_t size = 0;
  // The size comes first, and the buffer is allocated from it. If getChunkSize fails, whatever
  // size it left still sets the length of the unread buffer that is returned.
  AAX_Result status = Functions().getChunkSize(mEffect, chunkId, &size);
  std::vector<unsigned char> data(size);
  if (status == AAX_SUCCESS)
  {
    TavrelAaxChunk chunk{chunkId, 0, static_cast<int32_t>(data.size()), data.data()};
    status = Functions().getChunk(mEffect, chunkId, &chunk);
    // The bytes are trimmed to what the effect reports in chunk.size. For example, 100 announced
    // and 80 written returns 80 bytes.
    data.resize(status == AAX_SUCCESS ? static_cast<size_t>(chunk.size) : 0);
  }
  if (result)
    *result = status;
  return data;
}

AAX_Result AaxEffect::SetChunk(uint32_t chunkId, std::vector<unsigned char> data, std::optional<int32_t> statedSize)
{
  // The stated size may differ from the bytes offered; statedSize 100 with 10 bytes lets a test
  // see how the effect handles a mismatch. data is held by value, so its pointer stays valid
  // through setChunk.
  const int32_t capacity = static_cast<int32_t>(data.size());
  TavrelAaxChunk chunk{chunkId, statedSize.value_or(capacity), capacity, data.data()};
  return Functions().setChunk(mEffect, chunkId, &chunk);
}

} // namespace aaxhost
