/*
 * Opens its own connection to the X server, creates and maps a top-level window, then serves that
 * connection's events whenever the run loop reports its descriptor readable. Resize records each
 * size it requests, so the ConfigureNotify events the server sends back for them can be told apart
 * from resizes the user makes. Only the user's resizes reach onUserResize. A close request from
 * the window manager, or the window being destroyed, sets the flag the owner polls.
 */
#include "tools/host/X11HostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <stdexcept>

namespace vst3host {

X11HostWindow::X11HostWindow(const std::string& title, int width, int height)
  : mWidth(width)
  , mHeight(height)
{
  mDisplay = XOpenDisplay(nullptr);
  if (mDisplay == nullptr)
    throw std::runtime_error("no X display (is DISPLAY set?)");
  mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, static_cast<unsigned>(width),
                                static_cast<unsigned>(height), 0, 0, BlackPixel(mDisplay, DefaultScreen(mDisplay)));
  XStoreName(mDisplay, mWindow, title.c_str());
  // StructureNotifyMask is what brings the ConfigureNotify and DestroyNotify events that onFDIsSet
  // handles.
  XSelectInput(mDisplay, mWindow, StructureNotifyMask);
  Atom deleteWindow = XInternAtom(mDisplay, "WM_DELETE_WINDOW", False);
  mDeleteWindowAtom = deleteWindow;
  XSetWMProtocols(mDisplay, mWindow, &deleteWindow, 1);
  XMapWindow(mDisplay, mWindow);
  // Flushes every request so the window exists on the server before its ID is handed out.
  XSync(mDisplay, False);
}

X11HostWindow::~X11HostWindow()
{
  if (!mDestroyed)
    XDestroyWindow(mDisplay, mWindow);
  XCloseDisplay(mDisplay);
}

Steinberg::Linux::FileDescriptor X11HostWindow::ConnectionFd() const
{
  return ConnectionNumber(mDisplay);
}

void X11HostWindow::Resize(int width, int height)
{
  mWidth = width;
  mHeight = height;
  // Queued before the request goes out, so the ConfigureNotify that answers it finds its entry.
  mPendingSizes.emplace_back(width, height);
  XResizeWindow(mDisplay, mWindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(mDisplay, False);
}

void X11HostWindow::onFDIsSet(Steinberg::Linux::FileDescriptor)
{
  // Drains every queued event, since events Xlib has already read into its buffer will not make
  // the descriptor readable again.
  while (!mDestroyed && XPending(mDisplay) > 0)
  {
    XEvent event;
    XNextEvent(mDisplay, &event);
    switch (event.type)
    {
      case ConfigureNotify:
      {
        const std::pair<int, int> size{event.xconfigure.width, event.xconfigure.height};
        const auto own = std::find(mPendingSizes.begin(), mPendingSizes.end(), size);
        if (own != mPendingSizes.end())
        {
          // Drops the match and every older entry. For example, with (400,300) then (500,300)
          // pending, an event of 500x300 empties the queue.
          mPendingSizes.erase(mPendingSizes.begin(), own + 1);
          break;
        }
        // Resizes of the host's own still on their way would undo whatever this one did.
        if (!mPendingSizes.empty() || (size.first == mWidth && size.second == mHeight))
          break;
        mWidth = size.first;
        mHeight = size.second;
        if (onUserResize)
          onUserResize(mWidth, mHeight);
        break;
      }
      case ClientMessage:
        // The first data word of a WM_PROTOCOLS message names the protocol; only the delete
        // request counts as a close.
        if (static_cast<unsigned long>(event.xclient.data.l[0]) == mDeleteWindowAtom)
          mCloseRequested = true;
        break;
      case DestroyNotify:
        // Stops the loop above and keeps the destructor from destroying the window again.
        mDestroyed = true;
        mCloseRequested = true;
        break;
      default:
        break;
    }
  }
}

} // namespace vst3host
