#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "platform/vst3/Vst3Structures.h"

namespace Steinberg::Vst {

// One parameter as the edit controller shows it to a host: its description and the
// controller's normalised value. How values turn into text and plain values is the concrete
// parameter's business.
class Parameter
{
public:
  explicit Parameter(const ParameterInfo& info);
  Parameter(const Parameter&) = delete;
  Parameter& operator=(const Parameter&) = delete;
  virtual ~Parameter() = default;

  const ParameterInfo& getInfo() const { return mInfo; }
  ParamID getId() const { return mInfo.id; }

  ParamValue getNormalized() const { return mNormalized.load(std::memory_order_relaxed); }
  // Kept within 0..1; a NaN, which carries no value, gives the default.
  void setNormalized(ParamValue value);

  // Decimals shown by the parameter's display text.
  int32 getPrecision() const { return mPrecision; }
  void setPrecision(int32 precision) { mPrecision = precision; }

  virtual void toString(ParamValue normalized, String128 string) const = 0;
  virtual bool fromString(const TChar* string, ParamValue& normalized) const = 0;
  virtual ParamValue toPlain(ParamValue normalized) const = 0;
  virtual ParamValue toNormalized(ParamValue plain) const = 0;

private:
  ParameterInfo mInfo;
  // Set by the host's thread, read by the editor's.
  std::atomic<ParamValue> mNormalized;
  int32 mPrecision = 4;
};

// The controller's parameters in the order a host enumerates them.
class ParameterContainer
{
public:
  Parameter* addParameter(std::unique_ptr<Parameter> parameter);
  int32 getParameterCount() const { return static_cast<int32>(mParameters.size()); }
  // Null for an index or ID that names no parameter.
  Parameter* getParameterByIndex(int32 index) const;
  Parameter* getParameter(ParamID id) const;
  void removeAll() { mParameters.clear(); }

private:
  std::vector<std::unique_ptr<Parameter>> mParameters;
};

} // namespace Steinberg::Vst
