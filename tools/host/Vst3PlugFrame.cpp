/*
 * Acts as a plug-in view's frame: it lends the host's run loop on request and passes resize
 * requests to the host's window callback.
 */
#include "tools/host/Vst3PlugFrame.h"

namespace vst3host {

using namespace Steinberg;

Vst3PlugFrame::Vst3PlugFrame(Vst3RunLoop* runLoop, std::function<bool(const ViewRect&)> resizeWindow)
  : mRunLoop(runLoop)
  , mResizeWindow(std::move(resizeWindow))
{
}

tresult Vst3PlugFrame::queryInterface(const TUID _iid, void** obj)
{
  // The run loop is not one of the frame's own interfaces, so it is handed out here with its own
  // reference.
  if (obj != nullptr && mRunLoop != nullptr && Vst3IidEquals(_iid, Linux::IRunLoop::iid))
  {
    mRunLoop->addRef();
    *obj = static_cast<Linux::IRunLoop*>(mRunLoop);
    return kResultOk;
  }
  return Vst3HostObject::queryInterface(_iid, obj);
}

tresult Vst3PlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
  if (view == nullptr || newSize == nullptr)
    return kInvalidArgument;
  mRequests.push_back(*newSize);
  if (mResizeWindow && !mResizeWindow(*newSize))
    return kResultFalse;
  // Only a change in width or height calls onSize; a move at the same size just updates the stored
  // rectangle.
  const bool changed = newSize->right - newSize->left != mViewSize.right - mViewSize.left ||
                       newSize->bottom - newSize->top != mViewSize.bottom - mViewSize.top;
  mViewSize = *newSize;
  if (changed)
    view->onSize(newSize);
  return kResultTrue;
}

} // namespace vst3host
