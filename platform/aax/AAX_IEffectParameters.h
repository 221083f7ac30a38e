#pragma once

#include "platform/aax/AaxTypes.h"
#include "platform/aax/CACFUnknown.h"

// The data model of one effect instance as the host drives it: set-up,
// parameters by identifier, saved-state chunks and latency.
class AAX_IEffectParameters : public CACFUnknown
{
public:
  virtual AAX_Result Initialize(const TavrelAaxController* controller) = 0;

  virtual int32_t GetNumberOfParameters() const = 0;
  // Null for an index outside the list.
  virtual const char* GetParameterIdentifier(int32_t index) const = 0;
  // Null for an unknown identifier.
  virtual const char* GetParameterName(const char* identifier) const = 0;
  virtual AAX_Result GetParameterNormalizedValue(const char* identifier, double* normalized) const = 0;
  virtual AAX_Result UpdateParameterNormalizedValue(const char* identifier, double normalized) = 0;

  virtual AAX_Result GetNumberOfChunks(int32_t* count) const = 0;
  virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkId) const = 0;
  virtual AAX_Result GetChunkSize(AAX_CTypeID chunkId, uint32_t* size) = 0;
  virtual AAX_Result GetChunk(AAX_CTypeID chunkId, TavrelAaxChunk* chunk) = 0;
  virtual AAX_Result SetChunk(AAX_CTypeID chunkId, const TavrelAaxChunk* chunk) = 0;
  virtual AAX_Result GetNumberOfChanges(int32_t* changes) const = 0;

  virtual AAX_Result GetSignalLatency(int32_t* samples) const = 0;
};
