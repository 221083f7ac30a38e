#pragma once

#include <functional>

#include "platform/toolkit/IEditorDelegate.h"

namespace iplug {

class IGraphics;

// The editor delegate of a plug-in with a bitmap editor: the two callbacks
// that make and lay out the editor, and the editor size it remembers while no
// editor is open.
class IGEditorDelegate : public IEditorDelegate
{
public:
  using MakeGraphicsFunc = std::function<IGraphics*()>;
  using LayoutFunc = std::function<void(IGraphics*)>;

  explicit IGEditorDelegate(int nParams) : IEditorDelegate(nParams) {}

  // Each holds one callable; assigning a new one replaces and destroys the old.
  MakeGraphicsFunc mMakeGraphicsFunc;
  LayoutFunc mLayoutFunc;

  // The open editor, if any.
  IGraphics* GetUI() const { return mGraphics; }

  // The open editor's width and height in points and its draw scale; false
  // while no editor is open.
  virtual bool GetOpenEditorSize(int& width, int& height, float& scale) const;
  // Resizes an open editor: clamped to the size and scale limits, nothing when
  // unchanged. May be called from a host thread other than the editor's.
  virtual void ResizeGraphics(int width, int height, float scale);

  // Width, height and draw scale: set when the editor closes, or by a state
  // restore while it is closed; applied at the next opening when all are non-zero.
  int mLastWidth = 0;
  int mLastHeight = 0;
  float mLastScale = 0.0f;

protected:
  IGraphics* mGraphics = nullptr;
};

} // namespace iplug
