/*
 * Gives the host a C function table whose entries each recover the effect from its handle and call
 * the matching method through GuardedHostCall. The table's address also marks a handle as this
 * module's, which is how FromHostHandle tells its own handles from others. Parameters live in a
 * list of heap records whose normalised values are atomics, so the host and the effect can read
 * and write them without a lock. Initialize copies the host's controller before setting a flag
 * with release order. Any call back to the host first checks that flag with acquire order, so
 * nothing reaches the controller before initialisation.
 */
#include "platform/aax/AAX_CEffectParameters.h"

#include <algorithm>
#include <cstring>

#include "platform/aax/GuardedHostCall.h"

namespace {

// Every entry point below goes through this, passing the raw handle and a lambda that receives the
// effect.
template <typename Call>
AAX_Result Guarded(TavrelAaxEffectParameters* handle, Call call)
{
  return GuardedHostCall<AAX_CEffectParameters>(handle, call);
}

// A null text is reported as an unknown parameter identifier, since the getters return null for an
// unknown index or identifier. Long text is cut to fit and always ends in a terminator: "gain"
// into a buffer of 3 gives "ga".
AAX_Result CopyText(const char* text, char* buffer, int32_t bufferSize)
{
  if (!text)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!buffer || bufferSize <= 0)
    return AAX_ERROR_NULL_OBJECT;
  // bufferSize - 1 cannot go negative here because the check above has already turned away sizes
  // of zero or less.
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(bufferSize - 1));
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
  return AAX_SUCCESS;
}

AAX_Result Initialize(TavrelAaxEffectParameters* handle, const TavrelAaxController* controller)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) { return effect.Initialize(controller); });
}

AAX_Result GetNumberOfParameters(TavrelAaxEffectParameters* handle, int32_t* count)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) {
    // The null check sits inside the lambda, so it runs only once the handle has given an effect.
    if (!count)
      return AAX_ERROR_NULL_OBJECT;
    *count = effect.GetNumberOfParameters();
    return AAX_SUCCESS;
  });
}

AAX_Result GetParameterIdentifier(TavrelAaxEffectParameters* handle, int32_t index, char* buffer, int32_t bufferSize)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) {
    return CopyText(effect.GetParameterIdentifier(index), buffer, bufferSize);
  });
}

AAX_Result GetParameterName(TavrelAaxEffectParameters* handle, const char* identifier, char* buffer,
                            int32_t bufferSize)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) {
    return CopyText(effect.GetParameterName(identifier), buffer, bufferSize);
  });
}

AAX_Result GetParameterNormalized(TavrelAaxEffectParameters* handle, const char* identifier, double* normalized)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) {
    return effect.GetParameterNormalizedValue(identifier, normalized);
  });
}

AAX_Result UpdateParameterNormalized(TavrelAaxEffectParameters* handle, const char* identifier, double normalized)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) {
    return effect.UpdateParameterNormalizedValue(identifier, normalized);
  });
}

AAX_Result GetNumberOfChunks(TavrelAaxEffectParameters* handle, int32_t* count)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) { return effect.GetNumberOfChunks(count); });
}

AAX_Result GetChunkIdFromIndex(TavrelAaxEffectParameters* handle, int32_t index, uint32_t* chunkId)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) { return effect.GetChunkIDFromIndex(index, chunkId); });
}

AAX_Result GetChunkSize(TavrelAaxEffectParameters* handle, uint32_t chunkId, uint32_t* size)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) { return effect.GetChunkSize(chunkId, size); });
}

AAX_Result GetChunk(TavrelAaxEffectParameters* handle, uint32_t chunkId, TavrelAaxChunk* chunk)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) { return effect.GetChunk(chunkId, chunk); });
}

AAX_Result SetChunk(TavrelAaxEffectParameters* handle, uint32_t chunkId, const TavrelAaxChunk* chunk)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) { return effect.SetChunk(chunkId, chunk); });
}

AAX_Result GetNumberOfChanges(TavrelAaxEffectParameters* handle, int32_t* changes)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) { return effect.GetNumberOfChanges(changes); });
}

AAX_Result GetLatency(TavrelAaxEffectParameters* handle, int32_t* samples)
{
  return Guarded(handle, [&](AAX_CEffectParameters& effect) { return effect.GetSignalLatency(samples); });
}

// The entries must follow the field order of the function table struct. The address of this one
// constant is what FromHostHandle compares against.
constexpr TavrelAaxEffectParametersFunctions kFunctions = {
  TAVREL_AAX_API_VERSION,
  AddRefThroughHandle<AAX_CEffectParameters, TavrelAaxEffectParameters>,
  ReleaseThroughHandle<AAX_CEffectParameters, TavrelAaxEffectParameters>,
  Initialize, GetNumberOfParameters, GetParameterIdentifier,
  GetParameterName, GetParameterNormalized, UpdateParameterNormalized, GetNumberOfChunks, GetChunkIdFromIndex,
  GetChunkSize, GetChunk, SetChunk, GetNumberOfChanges, GetLatency,
};

} // namespace

AAX_CEffectParameters::AAX_CEffectParameters()
{
  // These are set in the constructor, so HostHandle is valid from the moment the object exists.
  mHandle.functions = &kFunctions;
  mHandle.owner = this;
}

AAX_CEffectParameters::~AAX_CEffectParameters() = default;

AAX_CEffectParameters* AAX_CEffectParameters::FromHostHandle(TavrelAaxEffectParameters* handle)
{
  // A handle of another module's table has no owner of ours behind it.
  return handle && handle->functions == &kFunctions ? static_cast<Handle*>(handle)->owner : nullptr;
}

AAX_Result AAX_CEffectParameters::Initialize(const TavrelAaxController* controller)
{
  if (!controller)
    return AAX_ERROR_NULL_OBJECT;
  if (!TAVREL_AAX_TAKES_API_VERSION(controller->apiVersion))
    return AAX_ERROR_INCOMPATIBLE_VERSION;
  // The copy is made before the flag is stored with release order, so a reader that sees the flag
  // set also sees the whole controller. A null controller or an unsupported version leaves both
  // untouched.
  mController = *controller;
  mHasController.store(true, std::memory_order_release);
  return EffectInit();
}

void AAX_CEffectParameters::AddParameter(const std::string& identifier, const std::string& name,
                                         double normalizedDefault)
{
  // Each parameter sits behind a unique_ptr because std::atomic can be neither copied nor moved.
  // This also keeps every record's address fixed as the vector grows.
  auto parameter = std::make_unique<Parameter>();
  parameter->identifier = identifier;
  parameter->name = name;
  parameter->normalized.store(normalizedDefault, std::memory_order_relaxed);
  mParameters.push_back(std::move(parameter));
}

int AAX_CEffectParameters::FindParameter(const char* identifier) const
{
  if (!identifier)
    return -1;
  // This is a linear search by identifier, and if two parameters share an identifier, the first
  // one added wins.
  for (size_t i = 0; i < mParameters.size(); ++i)
  {
    if (mParameters[i]->identifier == identifier)
      return static_cast<int>(i);
  }
  return -1;
}

// The position must be a valid one, as FindParameter returns. Nothing here checks the range.
double AAX_CEffectParameters::StoredNormalizedValue(int position) const
{
  return mParameters[static_cast<size_t>(position)]->normalized.load(std::memory_order_relaxed);
}

int32_t AAX_CEffectParameters::GetNumberOfParameters() const { return static_cast<int32_t>(mParameters.size()); }

const char* AAX_CEffectParameters::GetParameterIdentifier(int32_t index) const
{
  // Indices outside 0 to count - 1 give null, which CopyText reports as an unknown identifier.
  if (index < 0 || index >= GetNumberOfParameters())
    return nullptr;
  return mParameters[static_cast<size_t>(index)]->identifier.c_str();
}

const char* AAX_CEffectParameters::GetParameterName(const char* identifier) const
{
  const int position = FindParameter(identifier);
  return position < 0 ? nullptr : mParameters[static_cast<size_t>(position)]->name.c_str();
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(const char* identifier, double* normalized) const
{
  if (!normalized)
    return AAX_ERROR_NULL_OBJECT;
  const int position = FindParameter(identifier);
  if (position < 0)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  *normalized = StoredNormalizedValue(position);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::UpdateParameterNormalizedValue(const char* identifier, double normalized)
{
  const int position = FindParameter(identifier);
  if (position < 0)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  // Not (x >= 0) also catches NaN.
  const double clamped = !(normalized >= 0.0) ? 0.0 : std::min(normalized, 1.0);
  mParameters[static_cast<size_t>(position)]->normalized.store(clamped, std::memory_order_relaxed);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(const char* identifier, double normalized)
{
  // The qualified call runs this class's version, not any override a subclass makes of the virtual
  // method.
  const AAX_Result result = AAX_CEffectParameters::UpdateParameterNormalizedValue(identifier, normalized);
  if (result != AAX_SUCCESS)
    return result;
  // Before Initialize, or when the host gives no setter, the value is only stored and the call
  // still succeeds.
  if (mHasController.load(std::memory_order_acquire) && mController.setParameterNormalized)
    return mController.setParameterNormalized(mController.context, identifier, normalized);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::TouchParameter(const char* identifier)
{
  return TellControllerOfEdit(&TavrelAaxController::beginParameterEdit, identifier);
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(const char* identifier)
{
  return TellControllerOfEdit(&TavrelAaxController::endParameterEdit, identifier);
}

AAX_Result AAX_CEffectParameters::TellControllerOfEdit(EditCall call, const char* identifier)
{
  // An unknown identifier is refused before the host hears of an edit. The member pointer then
  // selects the begin or end callback.
  if (FindParameter(identifier) < 0)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  if (mHasController.load(std::memory_order_acquire) && mController.*call)
    return (mController.*call)(mController.context, identifier);
  return AAX_SUCCESS;
}

// With no chunks, the count is 0 and every chunk lookup fails, setting any size or ID output to 0
// first.
AAX_Result AAX_CEffectParameters::GetNumberOfChunks(int32_t* count) const
{
  if (!count)
    return AAX_ERROR_NULL_OBJECT;
  *count = 0;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIDFromIndex(int32_t, AAX_CTypeID* chunkId) const
{
  if (chunkId)
    *chunkId = 0;
  return AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID, uint32_t* size)
{
  if (size)
    *size = 0;
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID, TavrelAaxChunk*)
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID, const TavrelAaxChunk*)
{
  return AAX_ERROR_INVALID_CHUNK_ID;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* changes) const
{
  if (!changes)
    return AAX_ERROR_NULL_OBJECT;
  *changes = mNumPlugInChanges.load(std::memory_order_relaxed);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetSignalLatency(int32_t* samples) const
{
  if (!samples)
    return AAX_ERROR_NULL_OBJECT;
  *samples = 0;
  return AAX_SUCCESS;
}

void AAX_CEffectParameters::SetSignalLatency(int32_t samples)
{
  // A latency set before Initialize is dropped and never told to the host.
  if (mHasController.load(std::memory_order_acquire) && mController.setSignalLatency)
    mController.setSignalLatency(mController.context, samples);
}

bool AAX_CEffectParameters::GetHostSampleRate(double& sampleRate) const
{
  if (!mHasController.load(std::memory_order_acquire) || !mController.getSampleRate)
    return false;
  // False is also returned when the host's own call reports anything other than success.
  return mController.getSampleRate(mController.context, &sampleRate) == AAX_SUCCESS;
}
