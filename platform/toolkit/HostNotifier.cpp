/*
 * Runs one worker thread that calls each registered tick in turn and then sleeps for kInterval.
 * Add starts the thread when none is running, and Run returns once no client is left or the
 * destructor sets mStopping. mTicking and mTickingOwner record the tick under way, and Remove and
 * AwaitOwner wait on mTickDone until that tick is no longer theirs.
 */
#include "platform/toolkit/HostNotifier.h"

#include <algorithm>

namespace iplug {

HostNotifier& HostNotifier::ForModule()
{
  // Made on first use; its destructor runs at static destruction and joins the thread.
  static HostNotifier notifier;
  return notifier;
}

HostNotifier::~HostNotifier()
{
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mStopping = true;
  }
  mWake.notify_all();
  if (mThread.joinable())
    mThread.join();
}

int HostNotifier::Add(std::function<void()> tick, const void* owner)
{
  std::lock_guard<std::mutex> lock(mMutex);
  const int token = mNextToken++;
  mClients.push_back({token, std::move(tick), owner});
  if (!mRunning && !mStopping)
  {
    // A thread that found no client left has already let go of the lock for good.
    if (mThread.joinable())
      mThread.join();
    mRunning = true;
    mThread = std::thread([this] { Run(); });
  }
  mWake.notify_all();
  return token;
}

void HostNotifier::Remove(int token)
{
  std::unique_lock<std::mutex> lock(mMutex);
  Unregister(token);
  // The wait releases the lock so the worker can clear mTicking; on the worker thread itself that
  // wait would never end.
  if (std::this_thread::get_id() != mThreadId)
    mTickDone.wait(lock, [&] { return mTicking != token; });
}

void HostNotifier::Drop(int token)
{
  std::lock_guard<std::mutex> lock(mMutex);
  Unregister(token);
}

void HostNotifier::AwaitOwner(const void* owner)
{
  std::unique_lock<std::mutex> lock(mMutex);
  if (std::this_thread::get_id() != mThreadId)
    mTickDone.wait(lock, [&] { return mTicking == 0 || mTickingOwner != owner; });
}

void HostNotifier::Unregister(int token)
{
  mClients.erase(std::remove_if(mClients.begin(), mClients.end(), [&](const Client& c) { return c.token == token; }),
                 mClients.end());
  mWake.notify_all();
}

bool HostNotifier::Registered(int token) const
{
  return std::any_of(mClients.begin(), mClients.end(), [&](const Client& c) { return c.token == token; });
}

void HostNotifier::Run()
{
  std::unique_lock<std::mutex> lock(mMutex);
  mThreadId = std::this_thread::get_id();
  while (!mStopping && !mClients.empty())
  {
    // Ticks may add and remove clients: work from a copy, and call only those still there.
    const std::vector<Client> round = mClients;
    for (const Client& client : round)
    {
      if (mStopping || !Registered(client.token))
        continue;
      // Tokens start at 1, so mTicking == 0 means no tick is under way.
      mTicking = client.token;
      mTickingOwner = client.owner;
      // Unlocked around the call, so a tick may itself call Add, Remove or Drop.
      lock.unlock();
      client.tick();
      lock.lock();
      mTicking = 0;
      mTickingOwner = nullptr;
      mTickDone.notify_all();
    }
    // Ends early only when stopping or when no client is left; an Add does not shorten the
    // interval.
    mWake.wait_for(lock, kInterval, [&] { return mStopping || mClients.empty(); });
  }
  mThreadId = std::thread::id();
  mRunning = false;
}

} // namespace iplug
