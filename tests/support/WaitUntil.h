#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Waits for what a plug-in tells its host from a thread of its own: true once `done` holds,
// false when `limit` passed without it.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::milliseconds(300))
{
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done())
  {
    if (std::chrono::steady_clock::now() > end)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
