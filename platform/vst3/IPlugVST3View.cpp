/*
 * The host's editor view, for X11 embed windows only. attached claims the editor from the plug-in,
 * then opens it on the host's run loop when one is found, else on an editor thread of its own;
 * removed undoes this. The size the host agreed to is kept with its scale under mSizeMutex.
 * Editor-side resizes go to the frame's resizeView, and the host's onSize calls resize the editor.
 * CurrentSize takes the size from the open editor, else the remembered size, else the default. The
 * view holds a reference on the plug-in for its whole life.
 */
#include "platform/vst3/IPlugVST3View.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/vst3/IPlugVST3.h"

namespace iplug {

using namespace Steinberg;

namespace {

bool IsX11EmbedWindowID(FIDString type)
{
  // An exact string match; any other platform type is refused.
  return type != nullptr && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0;
}

// With a reference added, or null.
template <class Interface>
Interface* AskFor(FUnknown* object)
{
  void* result = nullptr;
  // The caller owns the reference and must release it.
  if (object == nullptr || object->queryInterface(Interface::iid, &result) != kResultOk)
    return nullptr;
  return static_cast<Interface*>(result);
}

} // namespace

IPlugVST3View::IPlugVST3View(IPlugVST3& plug)
  : mPlug(plug)
{
  // Keeps the plug-in alive as long as the view.
  mPlug.addRef();
}

IPlugVST3View::~IPlugVST3View()
{
  // Closes the editor and gives it back before the plug-in's reference is dropped.
  removed();
  mPlug.release();
}

tresult IPlugVST3View::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  // FUnknown is answered through the IPlugView base to pick one of the several FUnknown bases. An
  // unknown IID clears `obj`.
  if (Vst3QueryAs<FUnknown>(_iid, obj, static_cast<IPlugView*>(this)) || Vst3QueryAs<IPlugView>(_iid, obj, this) ||
      Vst3QueryAs<IPlugViewContentScaleSupport>(_iid, obj, this) ||
      Vst3QueryAs<Linux::IEventHandler>(_iid, obj, this) || Vst3QueryAs<Linux::ITimerHandler>(_iid, obj, this))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

tresult IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
  return IsX11EmbedWindowID(type) ? kResultTrue : kResultFalse;
}

tresult IPlugVST3View::attached(void* parent, FIDString type)
{
  if (!IsX11EmbedWindowID(type))
    return kResultFalse;
  if (parent == nullptr)
    return kInvalidArgument;
  // Refused without any change of state: already attached, no UI, or another view holds the
  // editor.
  if (mAttached || !mPlug.HasUI() || !mPlug.AttachView(*this))
    return kResultFalse;

  float scale;
  const IPlugVST3ViewSize size = CurrentSize(scale);
  // Stored before opening, so a getSize during the open answers the size the host was told.
  SetAgreedSize(size.AtScale(scale), scale);
  mAttached = true;
  mRunLoop = FindRunLoop();
  bool opened;
  if (mRunLoop)
  {
    opened = OpenEditor(parent);
    // A partly failed registration is undone before the editor is closed, so no run-loop callback
    // reaches a closed editor.
    if (opened && !RegisterWithRunLoop())
    {
      UnregisterFromRunLoop();
      CloseEditor();
      opened = false;
    }
  }
  else
  {
    try
    {
      // Starting a thread can throw; that counts as a failed open.
      opened = mEditorThread.Start(mPlug, [this, parent] { return OpenEditor(parent); }, [this] { CloseEditor(); });
    }
    catch (...)
    {
      opened = false;
    }
  }
  if (opened)
    return kResultOk;

  // Undoes attached's steps: drops the run-loop reference from AskFor, clears the flag and gives
  // the editor back.
  if (mRunLoop)
    mRunLoop->release();
  mRunLoop = nullptr;
  mAttached = false;
  mPlug.DetachView(*this);
  return kResultFalse;
}

tresult IPlugVST3View::removed()
{
  if (!mAttached)
    return kResultFalse;
  // On the thread route, Stop closes the editor on its own thread. On the run-loop route,
  // unregistering comes before closing.
  if (mEditorThread.Running())
  {
    mEditorThread.Stop();
  }
  else
  {
    UnregisterFromRunLoop();
    CloseEditor();
  }
  if (mRunLoop)
    mRunLoop->release();
  mRunLoop = nullptr;
  mAttached = false;
  mPlug.DetachView(*this);
  return kResultOk;
}

// On the editor's thread.
bool IPlugVST3View::OpenEditor(void* parent)
{
  // Keeps OnEditorResized quiet while the window opens; the size check below covers that case.
  mOpening = true;
  void* window = nullptr;
  try
  {
    float scale;
    window = mPlug.OpenWindow(parent, CurrentSize(scale).Clamp(mContentScale));
  }
  catch (...)
  {
    window = nullptr;
  }
  mOpening = false;
  // Without a display the editor exists without a window; nothing would ever show it.
  if (!window)
  {
    // Closes the editor that exists without a window, so the next open starts afresh.
    CloseEditor();
    return false;
  }

  // The host sized its window from getSize; the editor may have opened at another size.
  float scale;
  const ViewRect wanted = CurrentSize(scale).AtScale(scale);
  bool differs;
  {
    std::lock_guard<std::mutex> lock(mSizeMutex);
    // Read under the lock, since the agreed size may be written on another thread.
    differs = !SameSize(wanted, mAgreedSize);
  }
  if (differs)
    RequestHostSize(wanted);
  return true;
}

void IPlugVST3View::CloseEditor()
{
  mPlug.CloseWindow();
}

bool IPlugVST3View::RegisterWithRunLoop()
{
  const Linux::FileDescriptor fd = mPlug.GetEditorEventFd();
  // A negative descriptor leaves the event handler unregistered and makes this fail. The timer is
  // still tried, and UnregisterFromRunLoop undoes only what was registered.
  mEventHandlerRegistered = fd >= 0 && mRunLoop->registerEventHandler(this, fd) == kResultTrue;
  mTimerRegistered = mRunLoop->registerTimer(this, kTimerMilliseconds) == kResultTrue;
  return mEventHandlerRegistered && mTimerRegistered;
}

void IPlugVST3View::UnregisterFromRunLoop()
{
  if (mEventHandlerRegistered)
    mRunLoop->unregisterEventHandler(this);
  if (mTimerRegistered)
    mRunLoop->unregisterTimer(this);
  mEventHandlerRegistered = false;
  mTimerRegistered = false;
}

// The frame's, else the one a host may lend through the context it initialised the plug-in with.
Linux::IRunLoop* IPlugVST3View::FindRunLoop() const
{
  // Either result carries a reference, which removed or a failed attached releases.
  if (Linux::IRunLoop* runLoop = AskFor<Linux::IRunLoop>(mFrame.load()))
    return runLoop;
  return AskFor<Linux::IRunLoop>(mPlug.GetHostContext());
}

tresult IPlugVST3View::onWheel(float)
{
  // Wheel, key and focus calls are declined with kResultFalse.
  return kResultFalse;
}

tresult IPlugVST3View::onKeyDown(char16, int16, int16)
{
  return kResultFalse;
}

tresult IPlugVST3View::onKeyUp(char16, int16, int16)
{
  return kResultFalse;
}

tresult IPlugVST3View::onFocus(TBool)
{
  return kResultFalse;
}

tresult IPlugVST3View::getSize(ViewRect* size)
{
  if (size == nullptr)
    return kInvalidArgument;
  // While attached, the host gets the size it agreed to, not the editor's own.
  if (mAttached)
  {
    std::lock_guard<std::mutex> lock(mSizeMutex);
    *size = mAgreedSize;
    return kResultTrue;
  }
  float scale;
  *size = CurrentSize(scale).AtScale(scale);
  return kResultTrue;
}

tresult IPlugVST3View::onSize(ViewRect* newSize)
{
  if (newSize == nullptr)
    return kInvalidArgument;
  if (!mAttached)
    return kResultFalse;
  float current;
  const IPlugVST3ViewSize size = CurrentSize(current);
  // The scale that fits the host's rectangle, worked out from the current size and scale.
  const float scale = size.ScaleFor(*newSize, current);
  SetAgreedSize(*newSize, scale);
  // Stops OnEditorResized from asking the host again for a resize that the host itself started.
  mInHostResize = true;
  mPlug.ResizeGraphics(size.width, size.height, scale);
  mInHostResize = false;
  return kResultTrue;
}

tresult IPlugVST3View::setFrame(IPlugFrame* frame)
{
  mFrame = frame;
  return kResultTrue;
}

tresult IPlugVST3View::canResize()
{
  return kResultTrue;
}

tresult IPlugVST3View::checkSizeConstraint(ViewRect* rect)
{
  if (rect == nullptr)
    return kInvalidArgument;
  float current;
  const IPlugVST3ViewSize size = CurrentSize(current);
  // The allowed rectangle starts at zero, so its right and bottom are its width and height.
  const ViewRect allowed = size.AtScale(size.ScaleFor(*rect, current));
  // The position stays, unless the size would then reach past the coordinates' range.
  const auto place = [](int32& start, int32& end, int32 extent) {
    // Example: left 100 with width 800 gives right 900. A left above the int32 maximum minus 800
    // is moved down so that right does not overflow.
    start = std::min(start, std::numeric_limits<int32>::max() - extent);
    end = start + extent;
  };
  place(rect->left, rect->right, allowed.right);
  place(rect->top, rect->bottom, allowed.bottom);
  return kResultTrue;
}

tresult IPlugVST3View::setContentScaleFactor(ScaleFactor factor)
{
  // Rejects NaN, infinities, zero and negatives; !(factor > 0) also catches NaN.
  if (!std::isfinite(factor) || !(factor > 0.0f))
    return kInvalidArgument;
  const float previous = mContentScale;
  mContentScale = factor;
  if (mAttached && factor != previous)
  {
    float scale;
    const IPlugVST3ViewSize size = CurrentSize(scale);
    // Scales by the change in factor. Example: scale 1.5, factor going from 1 to 2, gives 3 before
    // clamping.
    mPlug.ResizeGraphics(size.width, size.height, size.Clamp(scale * (factor / previous)));
  }
  return kResultTrue;
}

void IPlugVST3View::onFDIsSet(Linux::FileDescriptor)
{
  if (mAttached)
    mPlug.ProcessEditorEvents();
}

void IPlugVST3View::onTimer()
{
  if (!mAttached)
    return;
  // Events that other calls on the connection read into its queue wait for no descriptor.
  mPlug.ProcessEditorEvents();
  mPlug.OnEditorTimer();
}

void IPlugVST3View::OnEditorResized(int width, int height, float scale)
{
  // Ignored when detached, while the window opens, or inside the host's own onSize.
  if (!mAttached || mOpening || mInHostResize)
    return;
  const ViewRect wanted = IPlugVST3ViewSize::Of(mPlug, width, height).AtScale(scale);
  {
    std::lock_guard<std::mutex> lock(mSizeMutex);
    if (SameSize(wanted, mAgreedSize))
      return;
  }
  RequestHostSize(wanted);
}

void IPlugVST3View::RequestHostSize(const ViewRect& wanted)
{
  float scale;
  const IPlugVST3ViewSize size = CurrentSize(scale);
  IPlugFrame* frame = mFrame.load();
  // Without a frame, nobody can be asked, so the wanted size simply becomes the agreed one.
  if (frame == nullptr)
  {
    SetAgreedSize(wanted, scale);
    return;
  }
  // The host resizes its window and calls onSize, now or later.
  ViewRect request = wanted;
  // Accepted: the host calls onSize, which resizes the editor.
  if (frame->resizeView(this, &request) == kResultTrue)
    return;
  float agreedScale;
  {
    std::lock_guard<std::mutex> lock(mSizeMutex);
    agreedScale = mAgreedScale;
  }
  // Refused: the editor goes back to the agreed scale at its current width and height.
  mPlug.ResizeGraphics(size.width, size.height, agreedScale);
}

IPlugVST3ViewSize IPlugVST3View::CurrentSize(float& scale) const
{
  int width = 0, height = 0;
  float current = 0.0f;
  if (!mPlug.GetOpenEditorSize(width, height, current))
  {
    // The remembered size is used only when all its fields are non-zero. Otherwise the default
    // width and height are used at the content scale.
    if (const EditorSize remembered = mPlug.GetRememberedEditorSize(); remembered.AllNonZero())
    {
      width = remembered.width;
      height = remembered.height;
      current = remembered.scale;
    }
    else
    {
      width = mPlug.GetEditorWidth();
      height = mPlug.GetEditorHeight();
      current = mContentScale;
    }
  }
  const IPlugVST3ViewSize size = IPlugVST3ViewSize::Of(mPlug, width, height);
  // The scale is limited by the size's own range before anyone uses it.
  scale = size.Clamp(current);
  return size;
}

void IPlugVST3View::SetAgreedSize(const ViewRect& rect, float scale)
{
  std::lock_guard<std::mutex> lock(mSizeMutex);
  mAgreedSize = rect;
  mAgreedScale = scale;
}

} // namespace iplug
