#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/vst3/Vst3Controller.h"
#include "tools/host/Vst3HostObject.h"

namespace vst3host {

// The host's handler of a controller's edits and restart requests; it records every call.
class Vst3ComponentHandler final : public Vst3HostObject<Steinberg::Vst::IComponentHandler>
{
public:
  enum class Kind { kBeginEdit, kPerformEdit, kEndEdit, kRestart };
  struct Call
  {
    Kind kind;
    Steinberg::Vst::ParamID id;
    Steinberg::Vst::ParamValue value;
    Steinberg::int32 flags;
    std::thread::id thread;
  };

  Steinberg::tresult beginEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue valueNormalized) override;
  Steinberg::tresult endEdit(Steinberg::Vst::ParamID id) override;
  Steinberg::tresult restartComponent(Steinberg::int32 flags) override;

  std::vector<Call> Calls() const;
  // The flags of every restart request, in order.
  std::vector<Steinberg::int32> Restarts() const;
  void Clear();

  // A host's answer to a restart request, called from inside restartComponent after it is
  // recorded (a host may restart the processor there and then). Set before the plug-in calls.
  std::function<void(Steinberg::int32 flags)> onRestart;

private:
  void Record(const Call& call);

  // Calls arrive from the editor's thread and the plug-in's own as well as the host's.
  mutable std::mutex mMutex;
  std::vector<Call> mCalls;
};

} // namespace vst3host
