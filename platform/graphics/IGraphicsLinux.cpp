/*
 * Connects the editor's graphics object to an X11 child window under the host's window. The host's
 * loop watches GetEventFd, calls ProcessEvents when it is readable, and ticks OnTimer, which draws
 * through the surface. Every call is a no-op while no window is open.
 */
#include "platform/graphics/IGraphicsLinux.h"

#include <cstdint>

#include "platform/graphics/X11WindowSurface.h"

namespace iplug {

IGraphicsLinux::IGraphicsLinux(IGEditorDelegate& delegate, int width, int height, int fps, float scale)
  : IGraphics(delegate, width, height, fps, scale)
{
}

IGraphicsLinux::~IGraphicsLinux() { ClosePlatformWindow(); }

void* IGraphicsLinux::CreatePlatformWindow(void* parent)
{
  if (!parent)
    return nullptr;
  // The parent pointer carries the host's X11 window ID as an integer, and the returned pointer
  // carries our child window's ID the same way.
  mSurface = X11WindowSurface::Open(*this, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent)));
  return mSurface ? reinterpret_cast<void*>(static_cast<uintptr_t>(mSurface->GetWindow())) : nullptr;
}

void IGraphicsLinux::ClosePlatformWindow() { mSurface.reset(); }

void IGraphicsLinux::PlatformResize()
{
  if (mSurface)
    mSurface->Resize();
}

int IGraphicsLinux::GetEventFd() const { return mSurface ? mSurface->GetConnectionFd() : -1; }

void IGraphicsLinux::ProcessEvents()
{
  if (mSurface)
    mSurface->ProcessEvents();
}

void IGraphicsLinux::OnTimer()
{
  // ProcessFrame is called on every tick before the surface check, so it runs even while no window
  // is open.
  if (!ProcessFrame() || !mSurface)
    return;
  const auto now = std::chrono::steady_clock::now();
  // The frame interval is in microseconds: at 60 FPS it is 1000000 / 60 = 16666 µs, so a tick 10
  // ms after the last draw returns without drawing. An FPS of 0 or less turns the limit off.
  if (FPS() > 0 && now - mLastDraw < std::chrono::microseconds(1000000 / FPS()))
    return;
  // mLastDraw moves only when a frame was drawn, so idle ticks don't delay the next change.
  if (mSurface->DrawIfChanged())
    mLastDraw = now;
}

} // namespace iplug
