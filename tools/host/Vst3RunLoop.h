#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/vst3/Vst3View.h"
#include "tools/host/Vst3HostObject.h"

namespace vst3host {

// The run loop a Linux host lends a plug-in's editor: descriptors to watch and repeating timers,
// all served on the thread that runs it. It answers as the reference host does, and holds a
// reference to each handler while it is registered.
class Vst3RunLoop final : public Vst3HostObject<Steinberg::Linux::IRunLoop>
{
public:
  Vst3RunLoop() = default;
  ~Vst3RunLoop() override;

  // A null handler or a descriptor already watched is refused.
  Steinberg::tresult registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                          Steinberg::Linux::FileDescriptor fd) override;
  Steinberg::tresult unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
  // A null handler or an interval of 0 is refused.
  Steinberg::tresult registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                   Steinberg::Linux::TimerInterval milliseconds) override;
  Steinberg::tresult unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

  // Waits up to `timeout` for a readable descriptor or a due timer, then serves them.
  void RunOnce(std::chrono::milliseconds timeout);
  // Serves until `done` holds, or until `limit` has passed; returns whether `done` held.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

  size_t EventHandlerCount() const { return mWatches.size(); }
  size_t TimerCount() const { return mTimers.size(); }

private:
  using Clock = std::chrono::steady_clock;
  struct Watch
  {
    Steinberg::Linux::IEventHandler* handler;
    Steinberg::Linux::FileDescriptor fd;
  };
  struct Timer
  {
    Steinberg::Linux::ITimerHandler* handler;
    Clock::duration interval;
    Clock::time_point due;
  };

  bool Watching(const Watch& watch) const;
  // A timer that is still registered and due: moved on by its interval.
  bool TakeDueTimer(Steinberg::Linux::ITimerHandler* handler, Clock::time_point now);

  std::vector<Watch> mWatches;
  std::vector<Timer> mTimers;
};

} // namespace vst3host
