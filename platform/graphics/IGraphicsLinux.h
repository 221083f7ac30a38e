#pragma once

#include <chrono>
#include <memory>

#include "platform/graphics/IGraphics.h"

namespace iplug {

class X11WindowSurface;

// The graphics object of this platform: its window is an X11 child window of
// the host's (the parent passed to OpenWindow is the X11 window ID); with a
// null parent it opens without a window. The host's run loop drives it through
// GetEventFd, ProcessEvents and OnTimer.
class IGraphicsLinux final : public IGraphics
{
public:
  IGraphicsLinux(IGEditorDelegate& delegate, int width, int height, int fps, float scale);
  ~IGraphicsLinux() override;

  int GetEventFd() const override;
  void ProcessEvents() override;
  // Draws at most FPS() frames a second, and only when something changed.
  void OnTimer() override;

  X11WindowSurface* GetWindowSurface() const { return mSurface.get(); }

protected:
  void* CreatePlatformWindow(void* parent) override;
  void ClosePlatformWindow() override;
  void PlatformResize() override;

private:
  std::unique_ptr<X11WindowSurface> mSurface;
  std::chrono::steady_clock::time_point mLastDraw{};
};

} // namespace iplug
