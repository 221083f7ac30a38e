#include "platform/toolkit/IGEditorDelegate.h"

#include <algorithm>
#include <bit>

namespace iplug {

namespace {

// Where the size in the slot stands.
enum SlotState : uint64_t
{
  kClosed = 0,       // the remembered size
  kOpen = 1,         // taken by the open editor
  kResizeAsked = 2,  // for the open editor's next frame
  kRestoreAsked = 3, // the same, from a restore, and remembered if the editor closes first
};

// A size in one word: the scale's bits, the width and the height within 0 to
// 32767 (an X window's limit, far beyond any editor's size limits), the state.
constexpr int kMaxExtent = 32767;

uint64_t Pack(const EditorSize& size, SlotState state = kClosed)
{
  const auto extent = [](int value) { return static_cast<uint64_t>(std::clamp(value, 0, kMaxExtent)); };
  return std::bit_cast<uint32_t>(size.scale) | extent(size.width) << 32 | extent(size.height) << 47 |
         static_cast<uint64_t>(state) << 62;
}

EditorSize Unpack(uint64_t word)
{
  return {static_cast<int>(word >> 32 & kMaxExtent), static_cast<int>(word >> 47 & kMaxExtent),
          std::bit_cast<float>(static_cast<uint32_t>(word))};
}

SlotState StateOf(uint64_t word) { return static_cast<SlotState>(word >> 62); }

uint64_t WithState(uint64_t word, SlotState state) { return (word & ~(uint64_t{3} << 62)) | uint64_t{state} << 62; }

// Replaces the word by change(word) in one step; returns the word replaced.
template <class Change>
uint64_t Exchange(std::atomic<uint64_t>& slot, Change change)
{
  uint64_t word = slot.load();
  for (;;)
  {
    const uint64_t next = change(word);
    if (next == word || slot.compare_exchange_weak(word, next))
      return word;
  }
}

} // namespace

IGEditorDelegate::~IGEditorDelegate() { CloseWindow(); }

void* IGEditorDelegate::OpenWindow(void* parent, float scaleIfNothingRemembered)
{
  if (mGraphics)
    CloseWindow();
  if (!mMakeGraphicsFunc)
    return nullptr;
  mGraphics = mMakeGraphicsFunc();
  if (!mGraphics || !mGraphicsOps)
    return nullptr;

  mEditorThread.store(std::this_thread::get_id());
  // Taken in the same step that opens the slot: a restore from now on asks the open editor.
  const EditorSize remembered = Unpack(Exchange(mSizeSlot, [](uint64_t word) { return WithState(word, kOpen); }));
  // Before the window exists, so the window opens at the remembered size.
  int width, height;
  float scale;
  if (remembered.AllNonZero())
  {
    mGraphicsOps->Resize(*mGraphics, remembered.width, remembered.height, remembered.scale);
  }
  else if (scaleIfNothingRemembered != 0.0f)
  {
    mGraphicsOps->GetSize(*mGraphics, width, height, scale);
    mGraphicsOps->Resize(*mGraphics, width, height, scaleIfNothingRemembered);
  }

  void* window = mGraphicsOps->OpenWindow(*mGraphics, parent);
  mGraphicsOps->GetSize(*mGraphics, width, height, scale);
  EditorResized(width, height, scale);
  mEditorOpen.store(true);
  return window;
}

void IGEditorDelegate::CloseWindow()
{
  if (!mGraphics)
    return;
  IGraphics* graphics = mGraphics;
  if (mGraphicsOps)
  {
    EditorSize size;
    mGraphicsOps->GetSize(*graphics, size.width, size.height, size.scale);
    Exchange(mSizeSlot, [&size](uint64_t word) {
      return StateOf(word) == kRestoreAsked ? WithState(word, kClosed) : Pack(size);
    });
    mEditorOpen.store(false);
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

bool IGEditorDelegate::OnEditorThread() const { return mEditorThread.load() == std::this_thread::get_id(); }

bool IGEditorDelegate::GetOpenEditorSize(int& width, int& height, float& scale) const
{
  if (!mEditorOpen.load())
    return false;
  const EditorSize size = Unpack(mOpenSize.load());
  width = size.width;
  height = size.height;
  scale = size.scale;
  return true;
}

void IGEditorDelegate::ResizeGraphics(int width, int height, float scale)
{
  if (OnEditorThread())
  {
    if (mGraphics && mEditorOpen.load())
      mGraphicsOps->Resize(*mGraphics, width, height, scale);
    return;
  }
  const uint64_t asked = Pack({width, height, scale}, kResizeAsked);
  Exchange(mSizeSlot, [asked](uint64_t word) { return StateOf(word) == kClosed ? word : asked; });
}

void IGEditorDelegate::RestoreEditorSize(const EditorSize& size)
{
  const bool applies = size.AllNonZero();
  const bool onEditorThread = OnEditorThread();
  const uint64_t previous = Exchange(mSizeSlot, [&](uint64_t word) {
    if (StateOf(word) == kClosed)
      return Pack(size);
    // Applied here at once on the editor's thread, and so no earlier request after it.
    return applies ? Pack(size, onEditorThread ? kOpen : kRestoreAsked) : word;
  });
  // The editor's own thread opens and closes it, so the editor is still open here.
  if (StateOf(previous) != kClosed && applies && onEditorThread && mGraphics)
    mGraphicsOps->Resize(*mGraphics, size.width, size.height, size.scale);
}

EditorSize IGEditorDelegate::GetEditorSizeToSave() const
{
  for (;;)
  {
    const uint64_t word = mSizeSlot.load();
    if (StateOf(word) == kClosed || StateOf(word) == kRestoreAsked)
      return Unpack(word);
    EditorSize open;
    if (GetOpenEditorSize(open.width, open.height, open.scale))
      return open;
    // Still opening, at the size it took from the slot.
    if (mSizeSlot.load() == word)
      return Unpack(word);
  }
}

EditorSize IGEditorDelegate::GetRememberedEditorSize() const { return Unpack(mSizeSlot.load()); }

void IGEditorDelegate::EditorResized(int width, int height, float scale)
{
  mOpenSize.store(Pack({width, height, scale}));
}

bool IGEditorDelegate::TakeResizeRequest(int& width, int& height, float& scale)
{
  const uint64_t previous = Exchange(mSizeSlot, [](uint64_t word) {
    return StateOf(word) == kResizeAsked || StateOf(word) == kRestoreAsked ? WithState(word, kOpen) : word;
  });
  if (StateOf(previous) != kResizeAsked && StateOf(previous) != kRestoreAsked)
    return false;
  const EditorSize size = Unpack(previous);
  width = size.width;
  height = size.height;
  scale = size.scale;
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
