/*
 * Implements a corner handle that rescales the editor. A mouse-down records the mouse and the
 * window's corner in pixels. Each drag moves that corner by the mouse's travel and asks the
 * graphics object for the scale whose corner lies nearest. After the resize, the graphics object
 * calls OnEditorResized to put the handle back in the corner. The mouse-over and drag flags pick
 * its colour and mark it for redrawing when they change.
 */
#include "platform/graphics/ICornerResizerControl.h"

#include "platform/graphics/IGraphics.h"

namespace iplug {

namespace {

IRECT HandleBounds(const IRECT& editorBounds, float size)
{
  // For a 300 by 200 editor and size 10, the handle spans 291..299 across and 191..199 down.
  return IRECT(editorBounds.R - size + 1.0f, editorBounds.B - size + 1.0f, editorBounds.R - 1.0f,
               editorBounds.B - 1.0f);
}

} // namespace

ICornerResizerControl::ICornerResizerControl(const IRECT& editorBounds, float size, const IColor& color,
                                             const IColor& mouseOverColor, const IColor& dragColor)
  : IControl(HandleBounds(editorBounds, size))
  , mSize(size)
  , mColor(color)
  , mMouseOverColor(mouseOverColor)
  , mDragColor(dragColor)
{
}

const IColor& ICornerResizerControl::GetCurrentColor() const
{
  if (mDragging)
    return mDragColor;
  return mMouseOver ? mMouseOverColor : mColor;
}

void ICornerResizerControl::Draw(IGraphics& graphics)
{
  graphics.FillTriangle(GetCurrentColor(), mRECT.R, mRECT.T, mRECT.R, mRECT.B, mRECT.L, mRECT.B);
}

void ICornerResizerControl::OnMouseDown(float x, float y, const IMouseMod&)
{
  IGraphics* graphics = GetUI();
  if (!graphics)
    return;
  const float scale = graphics->GetDrawScale();
  // The start is kept in pixels because each drag step changes the scale, and with it what a point
  // of mouse position means.
  mStartMouseX = x * scale;
  mStartMouseY = y * scale;
  mStartCornerX = static_cast<float>(graphics->Width()) * scale;
  mStartCornerY = static_cast<float>(graphics->Height()) * scale;
  mDragging = true;
  SetDirty();
}

void ICornerResizerControl::OnMouseUp(float, float, const IMouseMod&)
{
  mDragging = false;
  SetDirty();
}

// The editor's corner follows the mouse; the new scale is the one whose corner
// lies nearest to it, along the editor's diagonal.
void ICornerResizerControl::OnMouseDrag(float x, float y, float, float, const IMouseMod&)
{
  IGraphics* graphics = GetUI();
  if (!graphics || !mDragging)
    return;
  const float scale = graphics->GetDrawScale();
  const float cornerX = mStartCornerX + x * scale - mStartMouseX;
  const float cornerY = mStartCornerY + y * scale - mStartMouseY;
  const float width = static_cast<float>(graphics->Width());
  const float height = static_cast<float>(graphics->Height());
  // This projects the dragged corner onto the line through (width, height), which gives the scale
  // whose corner lies closest. For example, at 400 by 300 and scale 1, a drag of 40, 30 pixels
  // puts the corner at 440, 330, and (440*400 + 330*300) / (400*400 + 300*300) = 1.1. Width and
  // height are passed unchanged, so only the scale moves, within ResizeGraphics' limits.
  const float newScale = (cornerX * width + cornerY * height) / (width * width + height * height);
  graphics->ResizeGraphics(graphics->Width(), graphics->Height(), newScale);
}

void ICornerResizerControl::OnMouseOver(float, float, const IMouseMod&)
{
  if (!mMouseOver)
  {
    mMouseOver = true;
    SetDirty();
  }
}

void ICornerResizerControl::OnMouseOut()
{
  if (mMouseOver)
  {
    mMouseOver = false;
    SetDirty();
  }
}

void ICornerResizerControl::OnEditorResized(const IRECT& editorBounds) { SetRECT(HandleBounds(editorBounds, mSize)); }

} // namespace iplug
