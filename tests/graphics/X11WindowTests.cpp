/*
 * Opens the editor as a real X11 child window on a private display and drives it with events sent
 * through the server. SetUp opens the display, creates and maps a parent window, and installs a
 * make function for IGraphicsLinux along with the test layout. Each test opens the editor into the
 * parent, turns the returned handle back into a Window, and sends button and motion events to it.
 * PumpUntil then runs the editor's event processing and timer until a condition holds. TearDown
 * closes the editor before destroying the parent and the display.
 */
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/graphics/IBKnobControl.h"
#include "platform/graphics/IGraphicsLinux.h"
#include "platform/os/ModuleHandle.h"
#include "tests/graphics/TestEditorLayout.h"
#include "tests/graphics/TestPlugin.h"
#include "tests/support/XvfbServer.h"

using namespace iplug;

namespace {

class X11WindowFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // If no display can be opened, host stays null and nothing else is prepared; TearDown only
    // touches X when host is set.
    OpenPrivateDisplay(server, host);
    if (host == nullptr)
      return;
    // The parent is larger than the 1024 by 638 editor, so the editor fits inside it.
    parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 1100, 700, 0, 0, 0);
    XMapWindow(host, parent);
    // The server has the mapped parent before the editor is made its child.
    XSync(host, False);

    plugin.mMakeGraphicsFunc = [this]() -> IGraphics* {
      auto* graphics = new IGraphicsLinux(plugin, 1024, 638, 60, 1.0f);
      graphics->SetModuleHandle(GetPluginModuleHandle());
      return graphics;
    };
    plugin.mLayoutFunc = BuildTestLayout;
  }

  void TearDown() override
  {
    plugin.CloseWindow();
    if (host)
    {
      XDestroyWindow(host, parent);
      XCloseDisplay(host);
    }
  }

  // Runs the editor's side of the run loop until the condition holds or the
  // limit passes; generous, since a loaded machine may be slow to deliver.
  bool PumpUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10))
  {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline)
    {
      // Waits up to 10 ms for editor events, but handles events and the timer on every pass, even
      // when the wait times out.
      pollfd readable{plugin.GetEditorEventFd(), POLLIN, 0};
      poll(&readable, 1, 10);
      plugin.ProcessEditorEvents();
      plugin.OnEditorTimer();
      if (done())
        return true;
    }
    return false;
  }

  void Send(int type, long mask, int x, int y, unsigned int state, unsigned int button = 0)
  {
    XEvent event{};
    // Motion and button events share their leading fields.
    XButtonEvent& fields = event.xbutton;
    // Motion and button events share their leading fields, so one set of assignments fills either
    // kind.
    fields.type = type;
    fields.window = child;
    fields.root = DefaultRootWindow(host);
    fields.x = x;
    fields.y = y;
    fields.state = state;
    fields.same_screen = True;
    // Motion events leave the button field at zero.
    if (type != MotionNotify)
      fields.button = button;
    // No propagation; the mask picks which selected listeners on the child get the event.
    XSendEvent(host, child, False, mask, &event);
  }

  // A drag of the left button straight up by the given pixels, in 2-pixel steps.
  void DragUp(int x, int y, int pixels, unsigned int modifiers)
  {
    Send(ButtonPress, ButtonPressMask, x, y, modifiers, Button1);
    // Moves in steps of 2 pixels, 2, 4, …, up to the full distance; with 94 the last motion lands
    // exactly at 94.
    for (int moved = 2; moved <= pixels; moved += 2)
      Send(MotionNotify, PointerMotionMask, x, y - moved, modifiers | Button1Mask);
    // The state still holds Button1Mask, because X reports the state as it was before the release.
    Send(ButtonRelease, ButtonReleaseMask, x, y - pixels, modifiers | Button1Mask, Button1);
    XSync(host, False);
  }

  std::unique_ptr<XvfbServer> server;
  Display* host = nullptr;
  Window parent = 0;
  Window child = 0;
  TestPlugin plugin;
};

} // namespace

TEST_F(X11WindowFixture, KnobFollowsMouseEventsSentToTheChildWindow)
{
  void* window = plugin.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
  ASSERT_NE(window, nullptr);
  // The window handle travels through uintptr_t in both directions.
  child = static_cast<Window>(reinterpret_cast<uintptr_t>(window));
  ASSERT_GE(plugin.GetEditorEventFd(), 0);
  Window root, parentOfChild, *children = nullptr;
  unsigned int count = 0;
  // Checks that the editor window really is a child of the given parent.
  ASSERT_TRUE(XQueryTree(host, child, &root, &parentOfChild, &children, &count));
  if (children)
    XFree(children);
  EXPECT_EQ(parentOfChild, parent);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(host, child, &attributes));
  EXPECT_EQ(attributes.width, 1024);
  EXPECT_EQ(attributes.height, 638);

  IGraphics& graphics = *plugin.GetUI();
  ASSERT_TRUE(PumpUntil([&] { return graphics.FramesDrawn() > 0; }));

  // The knob of the first row, 94 points high at gearing 4: 94 pixels up at
  // scale 1 is a quarter of its range; with control held, a fortieth.
  DragUp(291, 74, 94, 0);
  ASSERT_TRUE(PumpUntil([&] { return graphics.GetMouseCapture() == nullptr && plugin.ReadParamValue(TestPlugin::kGain) > 2.0; }));
  // Gain spans 0 to 10, so a quarter of the range is 2.5. The control-held drag adds a fortieth,
  // 0.25, giving 2.75.
  EXPECT_NEAR(plugin.ReadParamValue(TestPlugin::kGain), 2.5, 1e-9);
  EXPECT_TRUE(graphics.GetBubbleControl()->IsShown());
  EXPECT_EQ(graphics.GetBubbleControl()->GetText(), "2.5");

  DragUp(291, 74, 94, ControlMask);
  ASSERT_TRUE(PumpUntil([&] { return plugin.ReadParamValue(TestPlugin::kGain) > 2.6; }));
  EXPECT_NEAR(plugin.ReadParamValue(TestPlugin::kGain), 2.75, 1e-9);

  // Button4 is one step of the wheel upward.
  Send(ButtonPress, ButtonPressMask, 291, 74, 0, Button4);
  XSync(host, False);
  ASSERT_TRUE(PumpUntil([&] { return plugin.ReadParamValue(TestPlugin::kGain) > 2.76; }));
  // 376 is 94 × 4, the pixels the knob uses for its full range at gearing 4, so one wheel step
  // moves kWheelStep of 376 across the 10-wide range.
  EXPECT_NEAR(plugin.ReadParamValue(TestPlugin::kGain), 2.75 + 10.0 * IBKnobControl::kWheelStep / 376.0, 1e-9);

  // Once drawn, a quiet frame draws nothing.
  ASSERT_TRUE(PumpUntil([&] { return !graphics.IsDirty(); }));
  const long drawn = graphics.FramesDrawn();
  // Longer than one frame at 60 per second, about 16.7 ms, so a frame is due when the timer runs,
  // yet a clean editor draws nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  plugin.OnEditorTimer();
  EXPECT_EQ(graphics.FramesDrawn(), drawn);
}

TEST_F(X11WindowFixture, HandleDragScalesTheWindow)
{
  void* window = plugin.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)));
  ASSERT_NE(window, nullptr);
  child = static_cast<Window>(reinterpret_cast<uintptr_t>(window));
  // 1014, 628 is the centre of the handle; moving it by -512, -319 pixels halves the window,
  // giving scale 0.5.
  Send(ButtonPress, ButtonPressMask, 1014, 628, 0, Button1);
  Send(MotionNotify, PointerMotionMask, 1014 - 512, 628 - 319, Button1Mask);
  Send(ButtonRelease, ButtonReleaseMask, 1014 - 512, 628 - 319, Button1Mask, Button1);
  XSync(host, False);
  // The window is checked only once the scale has changed and the capture is released.
  ASSERT_TRUE(PumpUntil([&] { return plugin.GetUI()->GetDrawScale() == 0.5f && !plugin.GetUI()->GetMouseCapture(); }));
  XSync(host, False);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(host, child, &attributes));
  EXPECT_EQ(attributes.width, 512);
  EXPECT_EQ(attributes.height, 319);
}

namespace {

// Xlib's default error handler ends the process; a host that destroys the
// parent before closing the editor, or hands over a window that does not
// exist, must not take the process down.
TEST_F(X11WindowFixture, AParentDestroyedFirstLeavesTheProcessRunning)
{
  ASSERT_NE(plugin.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent))), nullptr);
  // The parent is destroyed while the editor is still open.
  XDestroyWindow(host, parent);
  XSync(host, False);
  // Replaces the handle so that TearDown destroys a window that exists.
  parent = XCreateSimpleWindow(host, DefaultRootWindow(host), 0, 0, 10, 10, 0, 0, 0);
  // The condition never holds, so this simply runs the editor for 500 ms while X reports errors
  // about the destroyed parent.
  PumpUntil([] { return false; }, std::chrono::milliseconds(500));
  plugin.CloseWindow();
  EXPECT_EQ(plugin.GetUI(), nullptr);
}

TEST_F(X11WindowFixture, AParentThatDoesNotExistOpensNoWindow)
{
  // An id offset from the real parent, taken as naming no window.
  const Window bogus = parent + 0x10000;
  EXPECT_EQ(plugin.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(bogus))), nullptr);
  plugin.CloseWindow();
  // A failed open must not stop a later open into a real parent.
  EXPECT_EQ(plugin.OpenWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent))) != nullptr, true);
}

} // namespace
