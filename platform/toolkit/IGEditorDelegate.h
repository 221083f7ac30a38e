#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/toolkit/IEditorDelegate.h"

namespace iplug {

class IGraphics;

// What the delegate does with the graphics object it owns. The toolkit never
// sees the graphics object's type, so the graphics layer implements this once
// and every graphics object hands it to its delegate when it is made.
class IEditorGraphicsOps
{
public:
  // Creates the window as a child of the parent (none for a null parent), runs
  // the layout and shows every parameter's value; returns the native window.
  virtual void* OpenWindow(IGraphics& graphics, void* parent) const = 0;
  virtual void CloseWindow(IGraphics& graphics) const = 0;
  virtual void Resize(IGraphics& graphics, int width, int height, float scale) const = 0;
  virtual void GetSize(const IGraphics& graphics, int& width, int& height, float& scale) const = 0;
  virtual void Delete(IGraphics* graphics) const = 0;
  // What a host's run loop needs: the descriptor to watch (-1 for none), the
  // call for when it is readable, and the frame timer.
  virtual int GetEventFd(const IGraphics& graphics) const = 0;
  virtual void ProcessEvents(IGraphics& graphics) const = 0;
  virtual void OnTimer(IGraphics& graphics) const = 0;

protected:
  ~IEditorGraphicsOps() = default;
};

// An editor's width and height in points and its draw scale.
struct EditorSize
{
  int width = 0;
  int height = 0;
  float scale = 0.0f;

  bool AllNonZero() const { return width != 0 && height != 0 && scale != 0.0f; }
};

// The editor delegate of a plug-in with a bitmap editor: the two callbacks
// that make and lay out the editor, the open editor's life, and the editor
// size it remembers while no editor is open.
class IGEditorDelegate : public IEditorDelegate
{
public:
  using MakeGraphicsFunc = std::function<IGraphics*()>;
  using LayoutFunc = std::function<void(IGraphics*)>;

  explicit IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}
  // Closes an editor that is still open.
  ~IGEditorDelegate() override;

  // Each holds one callable; assigning a new one replaces and destroys the old.
  MakeGraphicsFunc mMakeGraphicsFunc;
  LayoutFunc mLayoutFunc;

  // The open editor, if any. Editor thread only.
  IGraphics* GetUI() const { return mGraphics; }

  // A value that did not come from the editor (the host, a restore, the
  // plug-in itself) also asks the editor to show it; the editor's own changes
  // already show.
  void OnParamChange(int paramIdx, EParamSource source, int sampleOffset = -1) override;

  // Makes the graphics object, applies the remembered size when all three
  // values are non-zero (else the given scale, unless 0), and opens its window
  // under the parent. Returns the native window; null when there is no editor
  // to open.
  void* OpenWindow(void* parent, float scaleIfNothingRemembered = 0.0f);
  // Remembers the editor's size, closes its window and deletes it. A restored
  // size that the editor has not taken yet is remembered instead.
  void CloseWindow();

  // The open editor's width and height in points and its draw scale; false
  // while no editor is open.
  virtual bool GetOpenEditorSize(int& width, int& height, float& scale) const;
  // Resizes an open editor: clamped to the size and scale limits, nothing when
  // unchanged. May be called from a host thread other than the editor's: the
  // editor's thread then applies it on its next frame.
  virtual void ResizeGraphics(int width, int height, float scale);

  // A size from a saved state, any thread. With no editor open it becomes the
  // remembered size; an open editor takes it when all three are non-zero (on
  // its own thread, at once or on its next frame) and ignores it otherwise.
  void RestoreEditorSize(const EditorSize& size);
  // The size a state saved now holds: a restored size the open editor has not
  // taken yet, else the open editor's, else the remembered one.
  EditorSize GetEditorSizeToSave() const;
  // Set when the editor closes, or by a restore while it is closed; applied at
  // the next opening when all are non-zero.
  EditorSize GetRememberedEditorSize() const;

  // The graphics object reports every change of its size here, on the editor's
  // thread. A format wrapper may extend it to resize the host's window.
  virtual void EditorResized(int width, int height, float scale);
  // Taken by the editor's thread on each frame.
  bool TakeResizeRequest(int& width, int& height, float& scale);

  // Hooks for the run loop that drives the open editor.
  int GetEditorEventFd() const;
  void ProcessEditorEvents();
  virtual void OnEditorTimer();

  void SetGraphicsOps(const IEditorGraphicsOps& ops) { mGraphicsOps = &ops; }

protected:
  IGraphics* mGraphics = nullptr;

private:
  const IEditorGraphicsOps* mGraphicsOps = nullptr;

  bool OnEditorThread() const;

  // What other threads may see of the open editor: its size, published once
  // its window is open.
  std::atomic<bool> mEditorOpen{false};
  std::atomic<std::thread::id> mEditorThread{};
  std::atomic<uint64_t> mOpenSize{0};

  // One word, so that the editor's opening and closing, a restore and a resize
  // asked from another thread never miss each other: a size, and whether the
  // editor is closed (the size is the remembered one) or open (the size is the
  // one last asked of it, still pending or taken).
  std::atomic<uint64_t> mSizeSlot{0};
};

} // namespace iplug
