/*
 * Runs an editor on a thread of its own. Start opens the editor on that thread and waits for the
 * result through a promise. While the editor is open, the loop waits on the editor's event
 * descriptor until the next frame is due, then processes events and ticks the frame. Stop sets the
 * stop flag and joins, and the close callback runs on the thread once the loop ends.
 */
#include "platform/vst3/IPlugVST3EditorThread.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "platform/toolkit/IGEditorDelegate.h"

namespace iplug {

namespace {

// Integer division gives 16 ms, so frames come about 62 times a second.
constexpr std::chrono::milliseconds kFrameInterval{1000 / 60};

} // namespace

bool IPlugVST3EditorThread::Start(IGEditorDelegate& editor, std::function<bool()> open, std::function<void()> close)
{
  // Ends any running thread first: assigning to a joinable std::thread would call std::terminate.
  Stop();
  mStopRequested = false;
  mClose = std::move(close);
  std::promise<bool> opened;
  std::future<bool> result = opened.get_future();
  // `editor` and `opened` are captured by reference. Start blocks on result.get() until set_value,
  // and the thread does not touch `opened` after that.
  mThread = std::thread([this, &editor, open = std::move(open), &opened] {
    const bool ok = open();
    opened.set_value(ok);
    if (ok)
      Run(editor);
  });
  if (result.get())
    return true;
  // The thread has already left its lambda. Joining it makes Running report false again.
  mThread.join();
  mClose = nullptr;
  return false;
}

void IPlugVST3EditorThread::Stop()
{
  if (!mThread.joinable())
    return;
  mStopRequested = true;
  mThread.join();
  mClose = nullptr;
}

void IPlugVST3EditorThread::Run(IGEditorDelegate& editor)
{
  auto nextFrame = std::chrono::steady_clock::now();
  while (!mStopRequested)
  {
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame - std::chrono::steady_clock::now());
    pollfd readable{editor.GetEditorEventFd(), POLLIN, 0};
    // A due or overdue frame gives a wait of 0, so poll returns at once. Readable events are
    // handled as they come, without waiting for the frame.
    if (poll(&readable, 1, static_cast<int>(std::max<long>(wait.count(), 0))) > 0)
      editor.ProcessEditorEvents();
    if (std::chrono::steady_clock::now() < nextFrame)
      continue;
    // Events that the last frame's calls read into the connection's queue, then the frame.
    editor.ProcessEditorEvents();
    editor.OnEditorTimer();
    const auto now = std::chrono::steady_clock::now();
    nextFrame += kFrameInterval;
    // A late frame moves the ones after it rather than bunching them up.
    if (nextFrame < now)
      nextFrame = now + kFrameInterval;
  }
  // Runs only after a stop request, because a failed open never enters Run.
  if (mClose)
    mClose();
}

} // namespace iplug
