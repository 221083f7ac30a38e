#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/vst3/Vst3View.h"
#include "tools/host/Vst3HostObject.h"

struct _XDisplay;

namespace vst3host {

// A top-level window on the X server that DISPLAY names, as a host makes one to hold a plug-in's
// editor: its window ID is the parent handed to the view. It watches its own connection through
// the run loop, like any handler; there it notices the user resizing it or asking to close it.
// Closing is left to its owner, who takes the editor out of it first.
class X11HostWindow final : public Vst3HostObject<Steinberg::Linux::IEventHandler>
{
public:
  // Throws std::runtime_error when there is no X display.
  X11HostWindow(const std::string& title, int width, int height);
  ~X11HostWindow() override;

  unsigned long Id() const { return mWindow; }
  Steinberg::Linux::FileDescriptor ConnectionFd() const;
  // The size the host last gave the window, or the user last gave it.
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  void Resize(int width, int height);
  bool CloseRequested() const { return mCloseRequested; }

  // A size the user gave the window, other than the last one the host gave it.
  std::function<void(int width, int height)> onUserResize;

  void onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;

private:
  _XDisplay* mDisplay = nullptr;
  unsigned long mWindow = 0;
  unsigned long mDeleteWindowAtom = 0;
  int mWidth;
  int mHeight;
  // Sizes the host gave the window that the server has not confirmed yet.
  std::deque<std::pair<int, int>> mPendingSizes;
  bool mCloseRequested = false;
  bool mDestroyed = false;
};

} // namespace vst3host
