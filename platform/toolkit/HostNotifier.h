#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace iplug {

// One thread for the whole module that calls every registered tick at a modest rate, for
// instances whose host lent them no run loop of its own: it tells hosts what the audio thread
// changed, which the audio thread itself never does. The thread runs while any tick is
// registered and ends with the last one. The audio thread has no part in it.
class HostNotifier
{
public:
  static constexpr std::chrono::milliseconds kInterval{20};

  static HostNotifier& ForModule();

  HostNotifier() = default;
  HostNotifier(const HostNotifier&) = delete;
  HostNotifier& operator=(const HostNotifier&) = delete;
  // Ends the thread, for a module that goes while a tick is still registered.
  ~HostNotifier();

  // Returns the token that removes it again; never 0. `owner` names who the tick calls into.
  int Add(std::function<void()> tick, const void* owner = nullptr);
  // Once it returns the tick runs no more, and no call of it is under way, unless Remove is
  // called from that call (which then finishes). An unknown token is ignored.
  void Remove(int token);
  // The same without waiting for a call under way, for an owner that outlives it: a host may
  // be answering that call on the very thread that asks.
  void Drop(int token);
  // Once it returns no call of any tick of `owner`'s is under way, dropped ones included,
  // unless it is called from such a call.
  void AwaitOwner(const void* owner);

private:
  struct Client
  {
    int token;
    std::function<void()> tick;
    const void* owner;
  };

  void Run();
  // Under the lock.
  void Unregister(int token);
  bool Registered(int token) const;

  std::mutex mMutex;
  std::condition_variable mWake;
  std::condition_variable mTickDone;
  std::vector<Client> mClients;
  int mNextToken = 1;
  int mTicking = 0;
  const void* mTickingOwner = nullptr;
  bool mRunning = false;
  bool mStopping = false;
  std::thread mThread;
  std::thread::id mThreadId;
};

} // namespace iplug
