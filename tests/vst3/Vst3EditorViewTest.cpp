#include <chrono>
#include <cstdlib>
#include <cstring>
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

TEST_F(Vst3EditorView, SizeConstraintsKeepTheEditorsShapeWithinHalfAndTwiceItsSize)
{
  IPlugView* view = instance->controller->createView(ViewType::kEditor);
  ASSERT_NE(view, nullptr);
  struct Case
  {
    ViewRect proposed;
    ViewRect allowed;
  };
  const Case cases[] = {
    {{0, 0, 1024, 638}, {0, 0, 1024, 638}},
    {{0, 0, 1536, 957}, {0, 0, 1536, 957}},
    {{0, 0, 100, 100}, {0, 0, 512, 319}},
    {{0, 0, 5000, 5000}, {0, 0, 2048, 1276}},
    // Nearest along the diagonal; the position stays.
    {{10, 20, 1210, 658}, {10, 20, 1161, 737}},
    {{0, 0, 1024, 900}, {0, 0, 1142, 711}},
  };
  for (const Case& c : cases)
  {
    ViewRect rect = c.proposed;
    EXPECT_EQ(view->checkSizeConstraint(&rect), kResultTrue);
    EXPECT_EQ(std::make_tuple(rect.left, rect.top, rect.right, rect.bottom),
              std::make_tuple(c.allowed.left, c.allowed.top, c.allowed.right, c.allowed.bottom))
      << c.proposed.right << " x " << c.proposed.bottom;
  }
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
