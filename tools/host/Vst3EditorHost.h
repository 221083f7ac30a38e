#pragma once

#include <memory>

#include "platform/vst3/Vst3Controller.h"
#include "tools/host/Vst3PlugFrame.h"
#include "tools/host/Vst3RunLoop.h"
#include "tools/host/X11HostWindow.h"

namespace vst3host {

// A plug-in's editor hosted as a Linux host hosts it: the view that createView("editor") gives,
// a top-level window of the size the view asks for as its parent, the frame around the view,
// and the run loop that serves both the window and the plug-in. The frame's resize requests
// resize the window.
class Vst3EditorHost
{
public:
  // Without `lendRunLoop` the frame offers no run loop.
  explicit Vst3EditorHost(Steinberg::Vst::IEditController& controller, bool lendRunLoop = true);
  ~Vst3EditorHost();
  Vst3EditorHost(const Vst3EditorHost&) = delete;
  Vst3EditorHost& operator=(const Vst3EditorHost&) = delete;

  // The host's order: createView, the platform type, getSize, the window, setFrame, attached.
  // Throws std::runtime_error at the first step that fails.
  void Open();
  // setFrame(nullptr), removed(), the view released, then the window destroyed.
  void Close();
  bool IsOpen() const { return mView != nullptr; }

  // The user resizing the host's window: the view constrains the size, the window takes it,
  // then the view is told.
  void ResizeByUser(int width, int height);

  Steinberg::IPlugView* View() const { return mView; }
  X11HostWindow* Window() const { return mWindow.get(); }
  Vst3RunLoop& RunLoop() { return mRunLoop; }
  Vst3PlugFrame& Frame() { return mFrame; }
  // Whether the frame let the last resize request through.
  bool acceptResize = true;

private:
  bool ResizeWindow(const Steinberg::ViewRect& size);

  Steinberg::Vst::IEditController& mController;
  Vst3RunLoop mRunLoop;
  Vst3PlugFrame mFrame;
  std::unique_ptr<X11HostWindow> mWindow;
  Steinberg::IPlugView* mView = nullptr;
};

} // namespace vst3host
