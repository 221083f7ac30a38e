#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
#include <tuple>

#include "tests/vst3/Vst3BundleFixture.h"
#include "tools/host/Vst3EditorHost.h"
#include "tools/host/Vst3Query.h"

// After the test headers: Xlib's macros would rename parts of them.
#include <X11/Xlib.h>

#include "tests/support/XvfbServer.h"

// The bundle's editor view hosted as a Linux host hosts it, on an X server of the test's own:
// the host's window as the parent, the frame's run loop, mouse input sent to the plug-in's
// child window, and what reaches the host and the processor.

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3host;
using namespace std::chrono_literals;

namespace {

using Kind = Vst3ComponentHandler::Kind;

class Vst3EditorView : public Vst3Bundle
{
protected:
  void SetUp() override
  {
    OpenPrivateDisplay(server, display);
    if (display == nullptr)
      return;
    instance = StartInstance();
  }

  void TearDown() override
  {
    editor.reset();
    instance.reset();
    if (display)
      XCloseDisplay(display);
  }

  Vst3EditorHost& OpenEditor(bool lendRunLoop = true)
  {
    editor = std::make_unique<Vst3EditorHost>(*instance->controller, lendRunLoop);
    editor->Open();
    return *editor;
  }

  // The plug-in's window: the one child of the host's.
  Window PluginWindow()
  {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, editor->Window()->Id(), &root, &parent, &children, &count);
    const Window child = count == 1 ? children[0] : 0;
    if (children)
      XFree(children);
    return child;
  }

  std::pair<int, int> SizeOf(Window window)
  {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    return {attributes.width, attributes.height};
  }

  // The plug-in resizes its window through a connection of its own.
  bool Becomes(Window window, std::pair<int, int> size)
  {
    return editor->RunLoop().RunUntil([&] { return SizeOf(window) == size; }, 10s);
  }

  static std::pair<int, int> SizeOf(const ViewRect& rect)
  {
    return {rect.right - rect.left, rect.bottom - rect.top};
  }

  std::pair<int, int> ViewSize()
  {
    ViewRect rect{};
    EXPECT_EQ(editor->View()->getSize(&rect), kResultTrue);
    return SizeOf(rect);
  }

  // A pointer event as the server would deliver it to a client that selected it on the window.
  void SendPointer(Window window, int type, int x, int y, unsigned int state, unsigned int button = 0)
  {
    XEvent event{};
    event.type = type;
    long mask = PointerMotionMask;
    if (type == MotionNotify)
    {
      event.xmotion = {MotionNotify, 0, True, display, window, DefaultRootWindow(display), 0, CurrentTime,
                       x, y, x, y, state, NotifyNormal, True};
    }
    else
    {
      mask = type == ButtonPress ? ButtonPressMask : ButtonReleaseMask;
      event.xbutton = {type, 0, True, display, window, DefaultRootWindow(display), 0, CurrentTime,
                       x, y, x, y, state, button, True};
    }
    XSendEvent(display, window, False, mask, &event);
  }

  // A left-button drag from (x, y) by (dx, dy) pixels in eight steps.
  void Drag(Window window, int x, int y, int dx, int dy)
  {
    SendPointer(window, ButtonPress, x, y, 0, Button1);
    for (int step = 1; step <= 8; ++step)
      SendPointer(window, MotionNotify, x + dx * step / 8, y + dy * step / 8, Button1Mask);
    SendPointer(window, ButtonRelease, x + dx, y + dy, Button1Mask, Button1);
    XSync(display, False);
  }

  bool EditEnded()
  {
    for (const auto& call : handler.Calls())
      if (call.kind == Kind::kEndEdit)
        return true;
    return false;
  }

  // The handler's calls, restarts left out: one gesture on the parameter, begin, values, end.
  // Returns the last value.
  ParamValue ExpectOneGesture(ParamID id)
  {
    std::vector<Vst3ComponentHandler::Call> edits;
    for (const auto& call : handler.Calls())
      if (call.kind != Kind::kRestart)
        edits.push_back(call);
    EXPECT_GE(edits.size(), 3u);
    if (edits.size() < 3)
      return -1.0;
    EXPECT_EQ(edits.front().kind, Kind::kBeginEdit);
    EXPECT_EQ(edits.back().kind, Kind::kEndEdit);
    for (size_t i = 0; i < edits.size(); ++i)
    {
      EXPECT_EQ(edits[i].id, id);
      if (i > 0 && i + 1 < edits.size())
      {
        EXPECT_EQ(edits[i].kind, Kind::kPerformEdit);
      }
    }
    return edits[edits.size() - 2].value;
  }

  std::unique_ptr<XvfbServer> server;
  Display* display = nullptr;
  std::unique_ptr<vst3host::Vst3PluginInstance> instance;
  std::unique_ptr<Vst3EditorHost> editor;
};

// The centre of the "L/M Low Boost" knob (244, 27 to 338, 121 points) and its height.
constexpr int kKnobX = 291, kKnobY = 74, kKnobHeight = 94;

} // namespace

TEST_F(Vst3EditorView, KnobDragReachesTheHostAsOneGestureAndTheProcessorHearsIt)
{
  EXPECT_EQ(instance->controller->createView("other"), nullptr);
  Vst3EditorHost& host = OpenEditor();
  IPlugView& view = *host.View();
  EXPECT_EQ(view.isPlatformTypeSupported("HWND"), kResultFalse);
  EXPECT_EQ(view.canResize(), kResultTrue);
  EXPECT_EQ(view.onKeyDown(u'a', 0, 0), kResultFalse);
  // One view at a time has the editor.
  EXPECT_EQ(instance->controller->createView(ViewType::kEditor), nullptr);

  const Window child = PluginWindow();
  ASSERT_NE(child, 0u);
  EXPECT_EQ(SizeOf(child), std::make_pair(1024, 638));
  EXPECT_EQ(ViewSize(), std::make_pair(1024, 638));
  // The host window's connection and the plug-in's, and the plug-in's frame timer.
  EXPECT_EQ(host.RunLoop().EventHandlerCount(), 2u);
  EXPECT_EQ(host.RunLoop().TimerCount(), 1u);

  host.RunLoop().RunUntil([] { return false; }, 100ms);
  // A quarter of the knob's range: its height at gearing 4 is the whole range.
  Drag(child, kKnobX, kKnobY, 0, -kKnobHeight);
  ASSERT_TRUE(host.RunLoop().RunUntil([&] { return EditEnded(); }, 10s));
  const ParamValue value = ExpectOneGesture(kLmLowBoost);
  EXPECT_NEAR(value, 0.25, 1e-9);
  EXPECT_EQ(instance->controller->getParamNormalized(kLmLowBoost), value);

  // The processor has it already: the block equals that of an instance given the value by the
  // host, and differs from an untouched one.
  const Channels input = Noise(2, kBlock);
  auto told = StartInstance();
  auto untouched = StartInstance();
  Vst3ParameterChanges changes({{kLmLowBoost, value}});
  const Channels output = ProcessBlock(*instance, input);
  EXPECT_EQ(output, ProcessBlock(*told, input, &changes));
  EXPECT_NE(output, ProcessBlock(*untouched, input));
}

// The largest size within the limits that fits inside the host's rectangle, the editor's shape
// kept; the smallest when none fits. Before the view is attached and while it is.
TEST_F(Vst3EditorView, SizeConstraintsAnswerTheLargestShapeThatFitsWithinHalfAndTwiceItsSize)
{
  constexpr int32 kMax = std::numeric_limits<int32>::max();
  constexpr int32 kMin = std::numeric_limits<int32>::min();
  struct Case
  {
    ViewRect proposed;
    ViewRect allowed;
  };
  const Case cases[] = {
    {{0, 0, 1024, 638}, {0, 0, 1024, 638}},
    {{0, 0, 1536, 957}, {0, 0, 1536, 957}},
    // Wider, taller, both, smaller: the position stays.
    {{10, 20, 1210, 658}, {10, 20, 1034, 658}},
    {{0, 0, 1024, 900}, {0, 0, 1024, 638}},
    {{0, 0, 1161, 737}, {0, 0, 1161, 723}},
    {{0, 0, 900, 900}, {0, 0, 900, 561}},
    {{0, 0, 100, 100}, {0, 0, 512, 319}},
    {{0, 0, 5000, 5000}, {0, 0, 2048, 1276}},
    {{100, 100, 0, 0}, {100, 100, 612, 419}},
    {{kMin, kMin, kMax, kMax}, {kMin, kMin, kMin + 2048, kMin + 1276}},
    {{kMax - 100, 0, kMax, 638}, {kMax - 512, 0, kMax, 319}},
  };
  IPlugView* view = instance->controller->createView(ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  const auto check = [&](IPlugView& target) {
    for (const Case& c : cases)
    {
      ViewRect rect = c.proposed;
      EXPECT_EQ(target.checkSizeConstraint(&rect), kResultTrue);
      EXPECT_EQ(std::make_tuple(rect.left, rect.top, rect.right, rect.bottom),
                std::make_tuple(c.allowed.left, c.allowed.top, c.allowed.right, c.allowed.bottom))
        << c.proposed.left << ", " << c.proposed.top << " to " << c.proposed.right << ", " << c.proposed.bottom;
    }
  };
  check(*view);
  ViewRect size{};
  EXPECT_EQ(view->getSize(&size), kResultTrue);
  EXPECT_EQ(SizeOf(size), std::make_pair(1024, 638));
  // Nothing to resize before the view is attached.
  EXPECT_EQ(view->onSize(&size), kResultFalse);

  // With no scale remembered, the editor opens at the screen's.
  auto* contentScale = QueryInterface<IPlugViewContentScaleSupport>(*view);
  ASSERT_NE(contentScale, nullptr);
  EXPECT_EQ(contentScale->setContentScaleFactor(0.0f), kInvalidArgument);
  EXPECT_EQ(contentScale->setContentScaleFactor(1.5f), kResultTrue);
  contentScale->release();
  EXPECT_EQ(view->getSize(&size), kResultTrue);
  EXPECT_EQ(SizeOf(size), std::make_pair(1536, 957));
  view->release();

  // Attached, the host keeping its own window size: the editor fits inside it.
  Vst3EditorHost& host = OpenEditor();
  check(*host.View());
  const Window child = PluginWindow();
  ASSERT_NE(child, 0u);
  host.ResizeByUser(1400, 700);
  EXPECT_EQ(ViewSize(), std::make_pair(1124, 700));
  EXPECT_TRUE(Becomes(child, {1124, 700}));
  ViewRect kept{0, 0, 1600, 700};
  EXPECT_EQ(host.View()->onSize(&kept), kResultTrue);
  EXPECT_TRUE(Becomes(child, {1124, 700}));
}

TEST_F(Vst3EditorView, HostAndHandleResizesAgreeWithTheHostsWindow)
{
  Vst3EditorHost& host = OpenEditor();
  const Window child = PluginWindow();
  ASSERT_NE(child, 0u);

  // The user resizes the host's window (here through the server, as a window manager would): the
  // size is constrained, then onSize; the editor draws at 1.5.
  XResizeWindow(display, host.Window()->Id(), 1536, 957);
  XSync(display, False);
  ASSERT_TRUE(host.RunLoop().RunUntil([&] { return ViewSize() == std::make_pair(1536, 957); }, 10s));
  EXPECT_TRUE(Becomes(child, {1536, 957}));
  const std::vector<unsigned char> state = instance->SaveState();
  ASSERT_GE(state.size(), 12u);
  const Steinberg::int32 prefix[2] = {1024, 638};
  const float scale = 1.5f;
  EXPECT_EQ(std::memcmp(state.data(), prefix, 8), 0);
  EXPECT_EQ(std::memcmp(state.data() + 8, &scale, 4), 0);

  // The corner handle (1005, 619 to 1023, 637 points) dragged to half size asks the host, whose
  // window follows.
  const size_t requests = host.Frame().Requests().size();
  Drag(child, 1521, 942, 512 - 1536, 319 - 957);
  ASSERT_TRUE(host.RunLoop().RunUntil([&] { return ViewSize() == std::make_pair(512, 319); }, 10s));
  EXPECT_GT(host.Frame().Requests().size(), requests);
  EXPECT_EQ(SizeOf(host.Frame().Requests().back()), std::make_pair(512, 319));
  EXPECT_EQ(SizeOf(editor->Window()->Id()), std::make_pair(512, 319));
  EXPECT_TRUE(Becomes(child, {512, 319}));

  // A host that refuses the request keeps the editor at its size.
  host.acceptResize = false;
  Drag(child, 502, 309, 1024 - 512, 638 - 319);
  host.RunLoop().RunUntil([] { return false; }, 200ms);
  XSync(display, False);
  EXPECT_EQ(ViewSize(), std::make_pair(512, 319));
  EXPECT_EQ(SizeOf(child), std::make_pair(512, 319));
  host.acceptResize = true;

  // A screen of twice the scale doubles the draw scale.
  auto* contentScale = QueryInterface<IPlugViewContentScaleSupport>(*host.View());
  ASSERT_NE(contentScale, nullptr);
  EXPECT_EQ(contentScale->setContentScaleFactor(2.0f), kResultTrue);
  contentScale->release();
  EXPECT_EQ(ViewSize(), std::make_pair(1024, 638));
  EXPECT_TRUE(Becomes(child, {1024, 638}));

  // A restore with the editor open resizes it, and the host's window with it.
  std::vector<unsigned char> restored = instance->SaveState();
  const float restoredScale = 0.75f;
  std::memcpy(restored.data() + 8, &restoredScale, 4);
  EXPECT_EQ(instance->RestoreState(restored), kResultOk);
  EXPECT_EQ(ViewSize(), std::make_pair(768, 479));
  EXPECT_EQ(SizeOf(editor->Window()->Id()), std::make_pair(768, 479));
  EXPECT_TRUE(Becomes(child, {768, 479}));
}

TEST_F(Vst3EditorView, AttachWithoutADisplayFailsAndLeavesTheEditorClosed)
{
  X11HostWindow window("Tavrel", 1024, 638);
  Vst3RunLoop runLoop;
  Vst3PlugFrame frame(&runLoop, nullptr);
  const std::string goodDisplay = server->Display();
  IPlugView* view = instance->controller->createView(ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  view->setFrame(&frame);
  void* parent = reinterpret_cast<void*>(static_cast<uintptr_t>(window.Id()));
  EXPECT_EQ(view->attached(parent, "HWND"), kResultFalse);
  setenv("DISPLAY", ":65000", 1);
  EXPECT_EQ(view->attached(parent, kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(view->removed(), kResultFalse);
  EXPECT_EQ(runLoop.EventHandlerCount() + runLoop.TimerCount(), 0u);
  EXPECT_EQ(runLoop.References(), 0u);

  setenv("DISPLAY", goodDisplay.c_str(), 1);
  EXPECT_EQ(view->attached(parent, kPlatformTypeX11EmbedWindowID), kResultOk);
  EXPECT_EQ(runLoop.EventHandlerCount(), 1u);
  EXPECT_EQ(view->removed(), kResultOk);
  view->setFrame(nullptr);
  view->release();
}

TEST_F(Vst3EditorView, RemovedViewLetsGoOfEverythingAndTheEditorReopensAtItsScale)
{
  Vst3EditorHost& host = OpenEditor();
  host.ResizeByUser(1536, 957);
  host.Close();
  EXPECT_EQ(host.RunLoop().EventHandlerCount(), 0u);
  EXPECT_EQ(host.RunLoop().TimerCount(), 0u);
  // The view released the run loop it asked the frame for, and kept no reference to the frame.
  EXPECT_EQ(host.RunLoop().References(), 0u);
  EXPECT_EQ(host.Frame().References(), 0u);

  host.Open();
  EXPECT_EQ(ViewSize(), std::make_pair(1536, 957));
  EXPECT_EQ(std::make_pair(host.Window()->Width(), host.Window()->Height()), std::make_pair(1536, 957));
  const Window child = PluginWindow();
  ASSERT_NE(child, 0u);
  EXPECT_EQ(SizeOf(child), std::make_pair(1536, 957));

  // The rebuilt controls work at that scale.
  host.RunLoop().RunUntil([] { return false; }, 100ms);
  Drag(child, kKnobX * 3 / 2, kKnobY * 3 / 2, 0, -kKnobHeight * 3 / 2);
  ASSERT_TRUE(host.RunLoop().RunUntil([&] { return EditEnded(); }, 10s));
  EXPECT_NEAR(ExpectOneGesture(kLmLowBoost), 0.25, 1e-9);
}

TEST_F(Vst3EditorView, WithoutARunLoopTheEditorRunsOnAThreadOfItsOwn)
{
  Vst3EditorHost& host = OpenEditor(false);
  // Only the host's own window is watched.
  EXPECT_EQ(host.RunLoop().EventHandlerCount(), 1u);
  EXPECT_EQ(host.RunLoop().TimerCount(), 0u);
  const Window child = PluginWindow();
  ASSERT_NE(child, 0u);
  std::this_thread::sleep_for(100ms);
  Drag(child, kKnobX, kKnobY, 0, -kKnobHeight);
  ASSERT_TRUE(host.RunLoop().RunUntil([&] { return EditEnded(); }, 10s));
  const ParamValue value = ExpectOneGesture(kLmLowBoost);
  EXPECT_NEAR(value, 0.25, 1e-9);
  host.Close();
  EXPECT_EQ(instance->controller->getParamNormalized(kLmLowBoost), value);
}

// Saved editor sizes as a damaged or foreign project may hold them: only one the editor can have
// (or none at all) reaches the host, before and after the editor opens; the others leave the
// editor as a fresh instance has it, and a valid one comes back byte for byte.
TEST_F(Vst3EditorView, OnlyASavedSizeTheEditorCanHaveReachesTheHost)
{
  constexpr int32 kMax = std::numeric_limits<int32>::max();
  struct Case
  {
    int32 width, height;
    float scale;
    std::pair<int, int> pixels;
    bool taken;
  };
  const Case cases[] = {
    {1024, 638, 1.5f, {1536, 957}, true},
    {0, 0, 0.0f, {1024, 638}, true},
    {100000, 100000, 1.0f, {1024, 638}, false},
    {-5000, -3000, 1.0f, {1024, 638}, false},
    {1, 1, 1.0f, {1024, 638}, false},
    {kMax, kMax, 1.0f, {1024, 638}, false},
    {1024, 638, 1e30f, {1024, 638}, false},
    {1024, 638, -2.0f, {1024, 638}, false},
    {1024, 638, std::numeric_limits<float>::quiet_NaN(), {1024, 638}, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.scale);
    editor.reset();
    instance = StartInstance();
    const std::vector<unsigned char> fresh = instance->SaveState();
    ASSERT_GE(fresh.size(), 12u);
    std::vector<unsigned char> state = fresh;
    std::memcpy(state.data(), &c.width, 4);
    std::memcpy(state.data() + 4, &c.height, 4);
    std::memcpy(state.data() + 8, &c.scale, 4);
    EXPECT_EQ(instance->RestoreState(state), kResultOk);
    EXPECT_EQ(instance->SaveState(), c.taken ? state : fresh);

    IPlugView* view = instance->controller->createView(ViewType::kEditor);
    ASSERT_NE(view, nullptr);
    ViewRect size{};
    EXPECT_EQ(view->getSize(&size), kResultTrue);
    EXPECT_EQ(SizeOf(size), c.pixels);
    ViewRect constrained = size;
    EXPECT_EQ(view->checkSizeConstraint(&constrained), kResultTrue);
    EXPECT_EQ(SizeOf(constrained), c.pixels);
    view->release();

    OpenEditor();
    const Window child = PluginWindow();
    ASSERT_NE(child, 0u);
    EXPECT_EQ(SizeOf(child), c.pixels);
    // Restored again with the editor open: the editor stays as it is.
    EXPECT_EQ(instance->RestoreState(state), kResultOk);
    EXPECT_EQ(ViewSize(), c.pixels);
    editor->RunLoop().RunUntil([] { return false; }, 50ms);
    XSync(display, False);
    EXPECT_EQ(SizeOf(child), c.pixels);
    // Closed, it remembers the size it had.
    editor->Close();
    std::vector<unsigned char> closed = fresh;
    const int32 points[2] = {1024, 638};
    const float scale = static_cast<float>(c.pixels.first) / 1024.0f;
    std::memcpy(closed.data(), points, 8);
    std::memcpy(closed.data() + 8, &scale, 4);
    EXPECT_EQ(instance->SaveState(), closed);
  }
}

namespace {

// The _XEMBED_INFO of a window as an embedder reads it: type, format, and the two values.
struct XEmbedInfo
{
  bool present = false;
  unsigned long version = 99, flags = 99;
};

XEmbedInfo ReadXEmbedInfo(Display* display, Window window)
{
  XEmbedInfo info;
  // As the reference host looks it up: only if it exists.
  const Atom atom = XInternAtom(display, "_XEMBED_INFO", True);
  if (atom == None)
    return info;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, atom, 0, 2, False, atom, &type, &format, &count, &after, &data) ==
        Success &&
      type == atom && format == 32 && count == 2)
  {
    const long* values = reinterpret_cast<const long*>(data);
    info = {true, static_cast<unsigned long>(values[0]), static_cast<unsigned long>(values[1])};
  }
  if (data)
    XFree(data);
  return info;
}

void SendXEmbed(Display* display, Window to, long message, long detail = 0, long data1 = 0, long data2 = 0)
{
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = to;
  event.xclient.message_type = XInternAtom(display, "_XEMBED", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = message;
  event.xclient.data.l[2] = detail;
  event.xclient.data.l[3] = data1;
  event.xclient.data.l[4] = data2;
  XSendEvent(display, to, False, NoEventMask, &event);
}

} // namespace

// The host's parent as an XEmbed embedder: it reads the child's info the moment it hears of the
// child's creation, then talks to it, maps and sizes it as the reference host does; the editor
// takes all of it and keeps working.
TEST_F(Vst3EditorView, TheChildWindowSpeaksXEmbedFromItsCreation)
{
  EXPECT_EQ(XInternAtom(display, "_XEMBED_INFO", True), static_cast<Atom>(None)) << "a bare server lacks it";
  X11HostWindow parent("Tavrel", 1024, 638);
  Display* embedder = XOpenDisplay(nullptr);
  ASSERT_NE(embedder, nullptr);
  XSelectInput(embedder, parent.Id(), SubstructureNotifyMask);
  XSync(embedder, False);

  Window created = 0;
  XEmbedInfo atCreation;
  std::thread watcher([&] {
    pollfd readable{ConnectionNumber(embedder), POLLIN, 0};
    while (created == 0 && (XPending(embedder) > 0 || poll(&readable, 1, 10000) > 0))
    {
      while (created == 0 && XPending(embedder) > 0)
      {
        XEvent event;
        XNextEvent(embedder, &event);
        if (event.type == CreateNotify)
        {
          created = event.xcreatewindow.window;
          atCreation = ReadXEmbedInfo(embedder, created);
        }
      }
    }
  });

  Vst3RunLoop runLoop;
  Vst3PlugFrame frame(&runLoop, nullptr);
  IPlugView* view = instance->controller->createView(ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  view->setFrame(&frame);
  const tresult attached =
    view->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(parent.Id())), kPlatformTypeX11EmbedWindowID);
  watcher.join();
  ASSERT_EQ(attached, kResultOk);
  ASSERT_NE(created, 0u);
  EXPECT_TRUE(atCreation.present);
  EXPECT_EQ(atCreation.version, 0u);
  EXPECT_EQ(atCreation.flags & 1u, 0u) << "not mapped";

  constexpr long kEmbeddedNotify = 0, kWindowActivate = 1, kWindowDeactivate = 2, kFocusIn = 4, kFocusOut = 5,
                 kFocusNext = 6, kModalityOn = 10, kModalityOff = 11, kUnknown = 99;
  SendXEmbed(embedder, created, kEmbeddedNotify, 0, static_cast<long>(parent.Id()), 0);
  XMapWindow(embedder, created);
  XResizeWindow(embedder, created, 1024, 638);
  for (const long message : {kWindowActivate, kFocusIn, kFocusNext, kModalityOn, kModalityOff, kFocusOut,
                             kWindowDeactivate, kUnknown})
    SendXEmbed(embedder, created, message, 1);
  XSync(embedder, False);
  runLoop.RunUntil([] { return false; }, 100ms);

  // Still the same window, as it was, and the editor still takes the mouse.
  const XEmbedInfo after = ReadXEmbedInfo(display, created);
  EXPECT_TRUE(after.present);
  EXPECT_EQ(after.flags, atCreation.flags);
  EXPECT_EQ(SizeOf(created), std::make_pair(1024, 638));
  Drag(created, kKnobX, kKnobY, 0, -kKnobHeight);
  ASSERT_TRUE(runLoop.RunUntil([&] { return EditEnded(); }, 10s));
  EXPECT_NEAR(ExpectOneGesture(kLmLowBoost), 0.25, 1e-9);

  EXPECT_EQ(view->removed(), kResultOk);
  view->setFrame(nullptr);
  view->release();
  XCloseDisplay(embedder);
}

// A host restoring and saving on its own thread while the editor, on a thread of its own, opens
// and closes: every save holds a whole size, and the last restore is what the instance keeps.
TEST_F(Vst3EditorView, RestoresAndSavesOnAHostThreadWhileTheEditorOpensAndCloses)
{
  const std::vector<unsigned char> fresh = instance->SaveState();
  ASSERT_GE(fresh.size(), 12u);
  const auto withScale = [&](float scale) {
    std::vector<unsigned char> state = fresh;
    const int32 points[2] = {1024, 638};
    std::memcpy(state.data(), points, 8);
    std::memcpy(state.data() + 8, &scale, 4);
    return state;
  };
  const float scales[] = {0.75f, 1.25f};
  std::atomic<bool> stop{false};
  std::atomic<int> restores{0}, torn{0};
  std::thread host([&] {
    for (int i = 0; !stop.load() || i % 2 == 1; ++i)
    {
      instance->RestoreState(withScale(scales[i % 2]));
      restores.store(i + 1);
      const std::vector<unsigned char> saved = instance->SaveState();
      int32 points[2] = {};
      float scale = 0.0f;
      std::memcpy(points, saved.data(), 8);
      std::memcpy(&scale, saved.data() + 8, 4);
      const bool whole = points[0] == 1024 && points[1] == 638 && (scale == 0.75f || scale == 1.25f || scale == 1.0f);
      const bool none = points[0] == 0 && points[1] == 0 && scale == 0.0f;
      if (!whole && !none)
        torn.fetch_add(1);
      std::this_thread::sleep_for(1ms);
    }
  });
  for (int opening = 0; opening < 4; ++opening)
  {
    OpenEditor(false);
    std::this_thread::sleep_for(20ms);
    editor->Close();
  }
  stop.store(true);
  host.join();
  EXPECT_GT(restores.load(), 0);
  EXPECT_EQ(torn.load(), 0);
  EXPECT_EQ(instance->SaveState(), withScale(1.25f)) << "the last restore";
}
