#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/vst3/Vst3HostContext.h"
#include "tools/host/Vst3HostObject.h"

namespace vst3host {

// The points of one parameter within a block.
class Vst3ParamValueQueue final : public Vst3HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
  explicit Vst3ParamValueQueue(Steinberg::Vst::ParamID id) : mId(id) {}

  Steinberg::Vst::ParamID getParameterId() override { return mId; }
  Steinberg::int32 getPointCount() override { return static_cast<Steinberg::int32>(mPoints.size()); }
  Steinberg::tresult getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                              Steinberg::Vst::ParamValue& value) override;
  Steinberg::tresult addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                              Steinberg::int32& index) override;

private:
  struct Point
  {
    Steinberg::int32 sampleOffset;
    Steinberg::Vst::ParamValue value;
  };

  Steinberg::Vst::ParamID mId;
  std::vector<Point> mPoints;
};

// The parameter changes a host queues for one block: one queue per changed parameter.
class Vst3ParameterChanges final : public Vst3HostObject<Steinberg::Vst::IParameterChanges>
{
public:
  using Setting = std::pair<Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue>;

  Vst3ParameterChanges() = default;
  // One point at the block's start for each setting.
  explicit Vst3ParameterChanges(const std::vector<Setting>& settings);

  // Appends a point to the parameter's queue, making the queue when it has none.
  void Add(Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value);
  void Clear() { mQueues.clear(); }

  Steinberg::int32 getParameterCount() override { return static_cast<Steinberg::int32>(mQueues.size()); }
  Steinberg::Vst::IParamValueQueue* getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* addParameterData(const Steinberg::Vst::ParamID& id,
                                                     Steinberg::int32& index) override;

private:
  std::vector<std::unique_ptr<Vst3ParamValueQueue>> mQueues;
};

} // namespace vst3host
