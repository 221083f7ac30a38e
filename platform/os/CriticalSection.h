#pragma once

#include <mutex>

namespace iplug {

// A lock for the few places outside the audio path that must not overlap.
class CriticalSection
{
public:
  void Enter() { mMutex.lock(); }
  void Leave() { mMutex.unlock(); }

private:
  std::mutex mMutex;
};

// Holds a critical section for a scope; leaves it on every way out.
class CriticalSectionScope
{
public:
  explicit CriticalSectionScope(CriticalSection& section) : mSection(section) { mSection.Enter(); }
  ~CriticalSectionScope() { mSection.Leave(); }
  CriticalSectionScope(const CriticalSectionScope&) = delete;
  CriticalSectionScope& operator=(const CriticalSectionScope&) = delete;

private:
  CriticalSection& mSection;
};

} // namespace iplug
