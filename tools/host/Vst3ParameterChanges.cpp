/*
 * Holds the per-block parameter queues a host passes into process. There is one queue per
 * parameter ID, each an append-only list of sample-offset and value points.
 */
#include "tools/host/Vst3ParameterChanges.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult Vst3ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
  if (index < 0 || index >= getPointCount())
    return kInvalidArgument;
  sampleOffset = mPoints[static_cast<size_t>(index)].sampleOffset;
  value = mPoints[static_cast<size_t>(index)].value;
  return kResultOk;
}

tresult Vst3ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
  // Points are kept in call order; offsets are neither sorted nor checked against the block.
  mPoints.push_back({sampleOffset, value});
  index = getPointCount() - 1;
  return kResultOk;
}

Vst3ParameterChanges::Vst3ParameterChanges(const std::vector<Setting>& settings)
{
  // Each setting lands at offset 0, and a repeated ID adds a second point to the same queue.
  for (const auto& [id, value] : settings)
    Add(id, 0, value);
}

void Vst3ParameterChanges::Add(ParamID id, int32 sampleOffset, ParamValue value)
{
  int32 index = 0;
  int32 pointIndex = 0;
  addParameterData(id, index)->addPoint(sampleOffset, value, pointIndex);
}

IParamValueQueue* Vst3ParameterChanges::getParameterData(int32 index)
{
  if (index < 0 || index >= getParameterCount())
    return nullptr;
  return mQueues[static_cast<size_t>(index)].get();
}

IParamValueQueue* Vst3ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
  // A linear search keeps one queue per ID, so adding ID 5 twice returns index 0 both times.
  for (size_t i = 0; i < mQueues.size(); ++i)
  {
    if (mQueues[i]->getParameterId() == id)
    {
      index = static_cast<int32>(i);
      return mQueues[i].get();
    }
  }
  mQueues.push_back(std::make_unique<Vst3ParamValueQueue>(id));
  index = getParameterCount() - 1;
  return mQueues.back().get();
}

} // namespace vst3host
