#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/aax/AAX_IEffectParameters.h"

// The common part of every effect: the parameter list under text
// identifiers, the host's controller, the count of changes and the C handle
// through which the host reaches the object. An effect has no chunks and no
// latency unless it says otherwise.
class AAX_CEffectParameters : public AAX_IEffectParameters
{
public:
  AAX_CEffectParameters();
  ~AAX_CEffectParameters() override;

  TavrelAaxEffectParameters* HostHandle() { return &mHandle; }
  // The object behind a handle that HostHandle gave out; null for null.
  static AAX_CEffectParameters* FromHostHandle(TavrelAaxEffectParameters* handle);

  // Copies the host's controller, then runs EffectInit.
  AAX_Result Initialize(const TavrelAaxController* controller) override;
  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

  int32_t GetNumberOfParameters() const override;
  const char* GetParameterIdentifier(int32_t index) const override;
  const char* GetParameterName(const char* identifier) const override;
  AAX_Result GetParameterNormalizedValue(const char* identifier, double* normalized) const override;
  // Stores the host's value.
  AAX_Result UpdateParameterNormalizedValue(const char* identifier, double normalized) override;
  // The effect's own change of a value: stored, then handed to the host.
  AAX_Result SetParameterNormalizedValue(const char* identifier, double normalized);
  AAX_Result TouchParameter(const char* identifier);
  AAX_Result ReleaseParameter(const char* identifier);

  AAX_Result GetNumberOfChunks(int32_t* count) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) override;
  AAX_Result GetChunk(AAX_CTypeID chunkId, TavrelAaxChunk* chunk) override;
  AAX_Result SetChunk(AAX_CTypeID chunkId, const TavrelAaxChunk* chunk) override;
  AAX_Result GetNumberOfChanges(int32_t* changes) const override;

  AAX_Result GetSignalLatency(int32_t* samples) const override;

protected:
  void AddParameter(const std::string& identifier, const std::string& name, double normalizedDefault);
  // The position of a parameter in the list; -1 for an unknown identifier.
  int FindParameter(const char* identifier) const;
  double StoredNormalizedValue(int position) const;
  void RaiseNumberOfChanges() { mNumPlugInChanges.fetch_add(1, std::memory_order_relaxed); }
  // Tells the host of a new latency; nothing before initialisation.
  void SetSignalLatency(int32_t samples);
  // The host's sample rate, or false before initialisation.
  bool GetHostSampleRate(double& sampleRate) const;

private:
  using EditCall = AAX_Result (*TavrelAaxController::*)(void*, const char*);
  AAX_Result TellControllerOfEdit(EditCall call, const char* identifier);

  struct Parameter
  {
    std::string identifier;
    std::string name;
    std::atomic<double> normalized;
  };

  struct Handle : TavrelAaxEffectParameters
  {
    AAX_CEffectParameters* owner;
  };

  Handle mHandle;
  std::vector<std::unique_ptr<Parameter>> mParameters;
  TavrelAaxController mController{};
  std::atomic<bool> mHasController{false};
  std::atomic<int32_t> mNumPlugInChanges{0};
};
