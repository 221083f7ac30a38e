#include "platform/toolkit/IGEditorDelegate.h"

namespace iplug {

IGEditorDelegate::~IGEditorDelegate() { CloseWindow(); }

void* IGEditorDelegate::OpenWindow(void* parent)
{
  if (mGraphics)
    CloseWindow();
  if (!mMakeGraphicsFunc)
    return nullptr;
  mGraphics = mMakeGraphicsFunc();
  if (!mGraphics || !mGraphicsOps)
    return nullptr;

  mEditorThread.store(std::this_thread::get_id());
  mResizeRequested.store(false);
  // Before the window exists, so the window opens at the remembered size.
  if (mLastWidth != 0 && mLastHeight != 0 && mLastScale != 0.0f)
    mGraphicsOps->Resize(*mGraphics, mLastWidth, mLastHeight, mLastScale);

  void* window = mGraphicsOps->OpenWindow(*mGraphics, parent);
  int width, height;
  float scale;
  mGraphicsOps->GetSize(*mGraphics, width, height, scale);
  EditorResized(width, height, scale);
  mEditorOpen.store(true, std::memory_order_release);
  return window;
}

void IGEditorDelegate::CloseWindow()
{
  if (!mGraphics)
    return;
  IGraphics* graphics = mGraphics;
  if (mGraphicsOps)
  {
    mGraphicsOps->GetSize(*graphics, mLastWidth, mLastHeight, mLastScale);
    mEditorOpen.store(false, std::memory_order_release);
    mGraphicsOps->CloseWindow(*graphics);
  }
  mGraphics = nullptr;
  if (mGraphicsOps)
    mGraphicsOps->Delete(graphics);
}

void IGEditorDelegate::OnParamChange(int paramIdx, EParamSource source, int sampleOffset)
{
  IEditorDelegate::OnParamChange(paramIdx, source, sampleOffset);
  if (source != kUI)
    PushParamValuesToEditor();
}

bool IGEditorDelegate::GetOpenEditorSize(int& width, int& height, float& scale) const
{
  if (!mEditorOpen.load(std::memory_order_acquire))
    return false;
  width = mOpenWidth.load(std::memory_order_relaxed);
  height = mOpenHeight.load(std::memory_order_relaxed);
  scale = mOpenScale.load(std::memory_order_relaxed);
  return true;
}

void IGEditorDelegate::ResizeGraphics(int width, int height, float scale)
{
  if (!mEditorOpen.load(std::memory_order_acquire))
    return;
  if (mEditorThread.load() == std::this_thread::get_id())
  {
    mGraphicsOps->Resize(*mGraphics, width, height, scale);
    return;
  }
  mRequestedWidth.store(width, std::memory_order_relaxed);
  mRequestedHeight.store(height, std::memory_order_relaxed);
  mRequestedScale.store(scale, std::memory_order_relaxed);
  mResizeRequested.store(true, std::memory_order_release);
}

void IGEditorDelegate::EditorResized(int width, int height, float scale)
{
  mOpenWidth.store(width, std::memory_order_relaxed);
  mOpenHeight.store(height, std::memory_order_relaxed);
  mOpenScale.store(scale, std::memory_order_relaxed);
}

bool IGEditorDelegate::TakeResizeRequest(int& width, int& height, float& scale)
{
  if (!mResizeRequested.exchange(false, std::memory_order_acq_rel))
    return false;
  width = mRequestedWidth.load(std::memory_order_relaxed);
  height = mRequestedHeight.load(std::memory_order_relaxed);
  scale = mRequestedScale.load(std::memory_order_relaxed);
  return true;
}

int IGEditorDelegate::GetEditorEventFd() const
{
  return mGraphics && mGraphicsOps ? mGraphicsOps->GetEventFd(*mGraphics) : -1;
}

void IGEditorDelegate::ProcessEditorEvents()
{
  if (mGraphics && mGraphicsOps)
    mGraphicsOps->ProcessEvents(*mGraphics);
}

void IGEditorDelegate::OnEditorTimer()
{
  if (mGraphics && mGraphicsOps)
    mGraphicsOps->OnTimer(*mGraphics);
}

} // namespace iplug
