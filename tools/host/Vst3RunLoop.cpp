/*
 * Runs a single-threaded event loop for plug-in views. Handlers register file descriptors to watch
 * and timers to fire, and each registration holds a reference that unregistering or destruction
 * releases. RunOnce waits in poll until the nearest timer is due or the timeout passes, then
 * serves readable descriptors and due timers. RunUntil repeats it in slices of at most 10 ms until
 * a condition holds or a limit passes.
 */
#include "tools/host/Vst3RunLoop.h"

#include <poll.h>

#include <algorithm>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Linux;

namespace {

// Every entry of the handler goes, with the reference it held.
template <class Entry, class Handler>
tresult Unregister(std::vector<Entry>& entries, Handler* handler)
{
  // remove_if moves the handler's entries to the tail without destroying them, so their references
  // can be released before erase.
  const auto removed =
    std::remove_if(entries.begin(), entries.end(), [handler](const Entry& entry) { return entry.handler == handler; });
  if (removed == entries.end())
    return kResultFalse;
  for (auto it = removed; it != entries.end(); ++it)
    it->handler->release();
  entries.erase(removed, entries.end());
  return kResultTrue;
}

} // namespace

Vst3RunLoop::~Vst3RunLoop()
{
  for (const Watch& watch : mWatches)
    watch.handler->release();
  for (const Timer& timer : mTimers)
    timer.handler->release();
}

tresult Vst3RunLoop::registerEventHandler(IEventHandler* handler, FileDescriptor fd)
{
  // A descriptor can be watched by only one handler, so a second registration of the same fd is
  // refused.
  if (handler == nullptr || fd < 0 ||
      std::any_of(mWatches.begin(), mWatches.end(), [fd](const Watch& watch) { return watch.fd == fd; }))
    return kInvalidArgument;
  handler->addRef();
  mWatches.push_back({handler, fd});
  return kResultTrue;
}

tresult Vst3RunLoop::unregisterEventHandler(IEventHandler* handler)
{
  return Unregister(mWatches, handler);
}

tresult Vst3RunLoop::registerTimer(ITimerHandler* handler, TimerInterval milliseconds)
{
  if (handler == nullptr || milliseconds == 0)
    return kInvalidArgument;
  handler->addRef();
  const Clock::duration interval = std::chrono::milliseconds(milliseconds);
  mTimers.push_back({handler, interval, Clock::now() + interval});
  return kResultTrue;
}

tresult Vst3RunLoop::unregisterTimer(ITimerHandler* handler)
{
  return Unregister(mTimers, handler);
}

bool Vst3RunLoop::Watching(const Watch& watch) const
{
  return std::any_of(mWatches.begin(), mWatches.end(),
                     [&](const Watch& other) { return other.handler == watch.handler && other.fd == watch.fd; });
}

bool Vst3RunLoop::TakeDueTimer(ITimerHandler* handler, Clock::time_point now)
{
  for (Timer& timer : mTimers)
  {
    if (timer.handler != handler || timer.due > now)
      continue;
    // For example, with an interval of 100 ms, due at 1000 and now at 1350, due becomes 1100; that
    // is still past, so it is reset to 1450.
    timer.due += timer.interval;
    // A loop that fell behind does not fire a burst to catch up.
    if (timer.due <= now)
      timer.due = now + timer.interval;
    return true;
  }
  return false;
}

void Vst3RunLoop::RunOnce(std::chrono::milliseconds timeout)
{
  Clock::time_point wake = Clock::now() + timeout;
  for (const Timer& timer : mTimers)
    wake = std::min(wake, timer.due);
  std::vector<pollfd> descriptors;
  for (const Watch& watch : mWatches)
    descriptors.push_back({watch.fd, POLLIN, 0});
  // Rounded up so poll does not wake just before a timer falls due; a wake time already past waits
  // 0 ms.
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
  poll(descriptors.data(), descriptors.size(), static_cast<int>(std::max<long>(wait.count(), 0)));

  // Handlers may register and unregister while they are served: work from copies, and serve
  // only what is still registered.
  const std::vector<Watch> watches = mWatches;
  for (const pollfd& descriptor : descriptors)
  {
    // Hang-up and error also count, so the handler learns of a closed descriptor.
    if ((descriptor.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
      continue;
    for (const Watch& watch : watches)
    {
      // Watching rechecks the live list, so a handler removed by an earlier callback in this pass
      // is skipped.
      if (watch.fd == descriptor.fd && Watching(watch))
        watch.handler->onFDIsSet(watch.fd);
    }
  }
  const Clock::time_point now = Clock::now();
  std::vector<ITimerHandler*> handlers;
  for (const Timer& timer : mTimers)
    handlers.push_back(timer.handler);
  for (ITimerHandler* handler : handlers)
  {
    // A handler appears once per timer entry, and each call advances only one due entry, so it
    // fires once for each of its due timers.
    if (TakeDueTimer(handler, now))
      handler->onTimer();
  }
}

bool Vst3RunLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
  const Clock::time_point end = Clock::now() + limit;
  while (!done())
  {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0)
      return false;
    // Slices of at most 10 ms let done be rechecked often even when no event arrives.
    RunOnce(std::min(left, std::chrono::milliseconds(10)));
  }
  return true;
}

} // namespace vst3host
