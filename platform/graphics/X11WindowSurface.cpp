#include "platform/graphics/X11WindowSurface.h"

#include <X11/Xlib.h>
#include <GL/glx.h>

#include <atomic>
#include <mutex>

#include "platform/graphics/GlRenderer.h"
#include "platform/graphics/IGraphics.h"

namespace iplug {

namespace {

// Xlib reports errors through one handler for the whole process, and its
// default ends the process. Our own requests that may fail (creating a window
// under a parent the host gave, tearing down a window the host may already
// have destroyed with its parent) run with errors caught instead, and the
// host's handler is put back afterwards.
std::mutex gErrorTrapMutex;
std::atomic<bool> gErrorCaught{false};

int CatchXError(Display*, XErrorEvent*)
{
  gErrorCaught.store(true);
  return 0;
}

class XErrorTrap
{
public:
  explicit XErrorTrap(Display* display) : mDisplay(display), mLock(gErrorTrapMutex)
  {
    XSync(mDisplay, False);
    gErrorCaught.store(false);
    mPrevious = XSetErrorHandler(CatchXError);
  }
  ~XErrorTrap()
  {
    XSync(mDisplay, False);
    XSetErrorHandler(mPrevious);
  }
  // Whether any request since the trap was set failed.
  bool Caught()
  {
    XSync(mDisplay, False);
    return gErrorCaught.load();
  }

private:
  Display* mDisplay;
  std::lock_guard<std::mutex> mLock;
  XErrorHandler mPrevious = nullptr;
};

} // namespace

struct X11WindowSurface::Native
{
  Display* display = nullptr;
  Window window = 0;
  // The server destroyed the window (with its parent) before we did.
  bool windowGone = false;
  Colormap colormap = 0;
  GLXContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;

  ~Native()
  {
    if (!display)
      return;
    {
      XErrorTrap trap(display);
      if (context)
      {
        if (!windowGone)
          glXMakeCurrent(display, window, context);
        renderer.reset();
        glXMakeCurrent(display, 0, nullptr);
        glXDestroyContext(display, context);
      }
      if (window && !windowGone)
        XDestroyWindow(display, window);
      if (colormap)
        XFreeColormap(display, colormap);
    }
    XCloseDisplay(display);
  }
};

namespace {

void* LoadGlxProc(const char* name)
{
  return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

IMouseMod ModifiersOf(unsigned int state)
{
  IMouseMod mod;
  mod.L = (state & Button1Mask) != 0;
  mod.R = (state & Button3Mask) != 0;
  mod.S = (state & ShiftMask) != 0;
  mod.C = (state & ControlMask) != 0;
  mod.A = (state & Mod1Mask) != 0;
  return mod;
}

constexpr unsigned int kLeftButton = Button1;
constexpr unsigned int kWheelUp = Button4;
constexpr unsigned int kWheelDown = Button5;

} // namespace

std::unique_ptr<X11WindowSurface> X11WindowSurface::Open(IGraphics& graphics, unsigned long parentWindow)
{
  auto native = std::make_unique<Native>();
  native->display = XOpenDisplay(nullptr);
  if (!native->display || !parentWindow)
    return nullptr;
  Display* display = native->display;

  int visualAttributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
  XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), visualAttributes);
  if (!visual)
    return nullptr;
  native->colormap = XCreateColormap(display, RootWindow(display, visual->screen), visual->visual, AllocNone);
  XSetWindowAttributes attributes{};
  attributes.colormap = native->colormap;
  attributes.border_pixel = 0;
  attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                          StructureNotifyMask;
  const float scale = graphics.GetDrawScale();
  // Interned (and made, on a server that lacks it) before the window: it takes a round trip,
  // which would send the window's creation ahead of its property.
  const Atom xembedInfo = XInternAtom(display, "_XEMBED_INFO", False);
  XErrorTrap trap(display);
  native->window = XCreateWindow(display, static_cast<Window>(parentWindow), 0, 0,
                                 static_cast<unsigned>(graphics.PixelWidth(scale)),
                                 static_cast<unsigned>(graphics.PixelHeight(scale)), 0, visual->depth, InputOutput,
                                 visual->visual, CWColormap | CWBorderPixel | CWEventMask, &attributes);
  // An XEmbed embedder reads this as soon as it sees the window created, so it goes to the server
  // in the same flush: protocol version 0, and not yet mapped (the embedder refuses a client that
  // says it is). The window still maps itself below, for parents that are no embedders.
  if (native->window)
  {
    const long info[2] = {0, 0};
    XChangeProperty(display, native->window, xembedInfo, xembedInfo, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);
  }
  native->context = glXCreateContext(display, visual, nullptr, True);
  XFree(visual);
  if (!native->window || !native->context || trap.Caught())
  {
    // A parent that does not exist leaves no window of ours to destroy.
    native->windowGone = true;
    return nullptr;
  }
  XMapWindow(display, native->window);
  if (!glXMakeCurrent(display, native->window, native->context))
    return nullptr;
  native->renderer = std::make_unique<GlRenderer>(&LoadGlxProc);
  if (!native->renderer->IsValid())
    return nullptr;
  XFlush(display);
  return std::unique_ptr<X11WindowSurface>(new X11WindowSurface(graphics, std::move(native)));
}

X11WindowSurface::X11WindowSurface(IGraphics& graphics, std::unique_ptr<Native> native)
  : mGraphics(graphics)
  , mNative(std::move(native))
{
}

X11WindowSurface::~X11WindowSurface() = default;

unsigned long X11WindowSurface::GetWindow() const { return mNative->window; }

int X11WindowSurface::GetConnectionFd() const { return ConnectionNumber(mNative->display); }

void X11WindowSurface::ProcessEvents()
{
  Display* display = mNative->display;
  while (XPending(display) > 0)
  {
    XEvent event;
    XNextEvent(display, &event);
    const float scale = mGraphics.GetDrawScale();
    switch (event.type)
    {
      case ButtonPress:
      {
        const float x = static_cast<float>(event.xbutton.x) / scale;
        const float y = static_cast<float>(event.xbutton.y) / scale;
        IMouseMod mod = ModifiersOf(event.xbutton.state);
        if (event.xbutton.button == kLeftButton)
        {
          mod.L = true;
          mDragging = true;
          mLastX = x;
          mLastY = y;
          mGraphics.OnMouseDown(x, y, mod);
        }
        else if (event.xbutton.button == kWheelUp || event.xbutton.button == kWheelDown)
        {
          mGraphics.OnMouseWheel(x, y, mod, event.xbutton.button == kWheelUp ? 1.0f : -1.0f);
        }
        break;
      }
      case ButtonRelease:
        if (event.xbutton.button == kLeftButton && mDragging)
        {
          mDragging = false;
          mGraphics.OnMouseUp(static_cast<float>(event.xbutton.x) / scale, static_cast<float>(event.xbutton.y) / scale,
                              ModifiersOf(event.xbutton.state));
        }
        break;
      case MotionNotify:
      {
        const float x = static_cast<float>(event.xmotion.x) / scale;
        const float y = static_cast<float>(event.xmotion.y) / scale;
        const IMouseMod mod = ModifiersOf(event.xmotion.state);
        if (mDragging)
          mGraphics.OnMouseDrag(x, y, x - mLastX, y - mLastY, mod);
        else
          mGraphics.OnMouseOver(x, y, mod);
        mLastX = x;
        mLastY = y;
        break;
      }
      case LeaveNotify:
        if (!mDragging)
          mGraphics.OnMouseOut();
        break;
      case Expose:
        mGraphics.SetAllControlsDirty();
        break;
      case DestroyNotify:
        if (event.xdestroywindow.window == mNative->window)
          mNative->windowGone = true;
        break;
      case ClientMessage:
        // The embedder's XEmbed messages (embedded, activation, focus, modality) ask nothing of
        // an editor that only draws and takes the mouse.
        break;
      default:
        break;
    }
  }
}

bool X11WindowSurface::DrawIfChanged()
{
  if (!mGraphics.IsDirty() || mNative->windowGone)
    return false;
  Native& native = *mNative;
  if (!glXMakeCurrent(native.display, native.window, native.context))
    return false;
  const float scale = mGraphics.GetDrawScale();
  native.renderer->BeginFrame(mGraphics.PixelWidth(scale), mGraphics.PixelHeight(scale), scale);
  mGraphics.Draw(*native.renderer);
  glXSwapBuffers(native.display, native.window);
  return true;
}

void X11WindowSurface::Resize()
{
  if (mNative->windowGone)
    return;
  const float scale = mGraphics.GetDrawScale();
  XResizeWindow(mNative->display, mNative->window, static_cast<unsigned>(mGraphics.PixelWidth(scale)),
                static_cast<unsigned>(mGraphics.PixelHeight(scale)));
  XFlush(mNative->display);
}

} // namespace iplug
