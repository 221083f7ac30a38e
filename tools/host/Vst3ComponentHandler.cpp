/*
 * Appends each IComponentHandler callback to a mutex-guarded list with its kind, ID, value, flags
 * and calling thread, and answers kResultOk. restartComponent then calls onRestart if one is set.
 * Calls returns a copy taken under the lock, Restarts filters that copy for restart flags, and
 * Clear empties the list.
 */
#include "tools/host/Vst3ComponentHandler.h"

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

tresult Vst3ComponentHandler::beginEdit(ParamID id)
{
  Record({Kind::kBeginEdit, id, 0.0, 0, {}});
  return kResultOk;
}

tresult Vst3ComponentHandler::performEdit(ParamID id, ParamValue valueNormalized)
{
  Record({Kind::kPerformEdit, id, valueNormalized, 0, {}});
  return kResultOk;
}

tresult Vst3ComponentHandler::endEdit(ParamID id)
{
  Record({Kind::kEndEdit, id, 0.0, 0, {}});
  return kResultOk;
}

tresult Vst3ComponentHandler::restartComponent(int32 flags)
{
  // The call is recorded before onRestart runs, so a handler that reads Calls already sees this
  // request.
  Record({Kind::kRestart, 0, 0.0, flags, {}});
  if (onRestart)
    onRestart(flags);
  return kResultOk;
}

void Vst3ComponentHandler::Record(const Call& call)
{
  std::lock_guard<std::mutex> lock(mMutex);
  mCalls.push_back(call);
  // The thread ID is stamped inside Record, so it names the thread making the callback.
  mCalls.back().thread = std::this_thread::get_id();
}

std::vector<Vst3ComponentHandler::Call> Vst3ComponentHandler::Calls() const
{
  std::lock_guard<std::mutex> lock(mMutex);
  return mCalls;
}

std::vector<int32> Vst3ComponentHandler::Restarts() const
{
  std::vector<int32> flags;
  // Filtering works on a copy, so the lock is not held during the loop.
  for (const Call& call : Calls())
  {
    if (call.kind == Kind::kRestart)
      flags.push_back(call.flags);
  }
  return flags;
}

void Vst3ComponentHandler::Clear()
{
  std::lock_guard<std::mutex> lock(mMutex);
  mCalls.clear();
}

} // namespace vst3host
