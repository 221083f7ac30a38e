/*
 * Opens a plug-in editor view inside its own X11 window. Open creates the view, checks that it
 * takes X11 embedding, sizes a window from the view's rect, registers the window's connection with
 * the run loop, sets the frame and attaches the view. The frame sends the plug-in's resize
 * requests to ResizeWindow, and user resizes go through ResizeByUser. Close undoes these steps in
 * reverse, and the destructor calls it.
 */
#include "tools/host/Vst3EditorHost.h"

#include <cstdint>
#include <stdexcept>

namespace vst3host {

using namespace Steinberg;

Vst3EditorHost::Vst3EditorHost(Vst::IEditController& controller, bool lendRunLoop)
  : mController(controller)
  , mFrame(lendRunLoop ? &mRunLoop : nullptr, [this](const ViewRect& size) { return ResizeWindow(size); })
{
}

Vst3EditorHost::~Vst3EditorHost()
{
  Close();
}

void Vst3EditorHost::Open()
{
  if (mView)
    throw std::runtime_error("the editor is open already");
  IPlugView* view = mController.createView(Vst::ViewType::kEditor);
  if (view == nullptr)
    throw std::runtime_error("the plug-in made no editor view");
  // fail releases the view, drops any window made so far and throws; it never returns.
  const auto fail = [&](const char* what) {
    view->release();
    mWindow.reset();
    throw std::runtime_error(what);
  };
  if (view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
    fail("the view does not take an X11 window");
  ViewRect size{};
  if (view->getSize(&size) != kResultTrue)
    fail("the view reported no size");
  mWindow = std::make_unique<X11HostWindow>("Tavrel", size.right - size.left, size.bottom - size.top);
  mWindow->onUserResize = [this](int width, int height) { ResizeByUser(width, height); };
  mRunLoop.registerEventHandler(mWindow.get(), mWindow->ConnectionFd());
  mFrame.SetViewSize(size);
  view->setFrame(&mFrame);
  if (view->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(mWindow->Id())),
                     kPlatformTypeX11EmbedWindowID) != kResultTrue)
  {
    // When attached fails, the frame is cleared and the window unregistered from the run loop
    // before fail destroys the window.
    view->setFrame(nullptr);
    mRunLoop.unregisterEventHandler(mWindow.get());
    fail("the view did not attach to the window");
  }
  // mView is set only after a successful attach, so IsOpen and Close never treat a half-opened
  // view as open.
  mView = view;
}

void Vst3EditorHost::Close()
{
  if (!mView)
    return;
  mView->setFrame(nullptr);
  mView->removed();
  mView->release();
  mView = nullptr;
  mRunLoop.unregisterEventHandler(mWindow.get());
  mWindow.reset();
}

void Vst3EditorHost::ResizeByUser(int width, int height)
{
  if (!mView)
    return;
  ViewRect size{0, 0, width, height};
  // The result of checkSizeConstraint is not checked. If the user drags to 500x300 and the view
  // adjusts that to 600x400, the window is set back to 600x400 and the view is told 600x400.
  mView->checkSizeConstraint(&size);
  if (size.right - size.left != mWindow->Width() || size.bottom - size.top != mWindow->Height())
    mWindow->Resize(size.right - size.left, size.bottom - size.top);
  mFrame.SetViewSize(size);
  mView->onSize(&size);
}

bool Vst3EditorHost::ResizeWindow(const ViewRect& size)
{
  // Returning false is the frame's refusal to the plug-in. It happens when acceptResize is off or
  // no window exists yet.
  if (!acceptResize || !mWindow)
    return false;
  mWindow->Resize(size.right - size.left, size.bottom - size.top);
  return true;
}

} // namespace vst3host
