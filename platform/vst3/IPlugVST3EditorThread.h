#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace iplug {

class IGEditorDelegate;

// An editor on a thread of its own, for a host whose frame lends no run loop: the editor is
// opened, driven (its window's events, and a frame about sixty times a second) and closed on
// that thread. Every other thread then reaches the editor only through what the delegate hands
// over between threads.
class IPlugVST3EditorThread
{
public:
  IPlugVST3EditorThread() = default;
  IPlugVST3EditorThread(const IPlugVST3EditorThread&) = delete;
  IPlugVST3EditorThread& operator=(const IPlugVST3EditorThread&) = delete;
  ~IPlugVST3EditorThread() { Stop(); }

  // Runs `open` on the new thread and waits for it; when it fails the thread ends at once.
  // `close` runs on the thread when it stops.
  bool Start(IGEditorDelegate& editor, std::function<bool()> open, std::function<void()> close);
  // Closes the editor on its thread and waits for the thread to end.
  void Stop();
  bool Running() const { return mThread.joinable(); }

private:
  void Run(IGEditorDelegate& editor);

  std::thread mThread;
  std::atomic<bool> mStopRequested{false};
  std::function<void()> mClose;
};

} // namespace iplug
