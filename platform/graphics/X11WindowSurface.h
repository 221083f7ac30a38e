#pragma once

#include <memory>

namespace iplug {

class IGraphics;

// The editor's window on an X server: a child of the host's window with its
// own connection and GLX context. It turns the connection's mouse, wheel and
// modifier events into the graphics object's input and draws the editor when
// something changed. Whoever runs the event loop watches the connection's
// descriptor and calls ProcessEvents when it is readable.
class X11WindowSurface
{
public:
  // Null when there is no display, no suitable visual or no OpenGL 2.
  static std::unique_ptr<X11WindowSurface> Open(IGraphics& graphics, unsigned long parentWindow);
  ~X11WindowSurface();
  X11WindowSurface(const X11WindowSurface&) = delete;
  X11WindowSurface& operator=(const X11WindowSurface&) = delete;

  unsigned long GetWindow() const;
  int GetConnectionFd() const;

  void ProcessEvents();
  // Returns whether it drew.
  bool DrawIfChanged();
  // Follows the graphics object's size and draw scale.
  void Resize();

private:
  struct Native;
  X11WindowSurface(IGraphics& graphics, std::unique_ptr<Native> native);

  IGraphics& mGraphics;
  std::unique_ptr<Native> mNative;
  bool mDragging = false;
  float mLastX = 0.0f;
  float mLastY = 0.0f;
};

} // namespace iplug
