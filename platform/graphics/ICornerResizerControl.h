#pragma once

#include "platform/graphics/IColor.h"
#include "platform/graphics/IControl.h"

namespace iplug {

// What a drag of the corner handle changes: in Scale mode only the draw scale.
enum class EUIResizerMode { Scale = 0 };

// The handle at the editor's bottom right: a square of size - 2 points, one
// point in from both edges, drawn as a triangle in its rest, mouse-over or
// drag colour.
class ICornerResizerControl : public IControl
{
public:
  ICornerResizerControl(const IRECT& editorBounds, float size, const IColor& color, const IColor& mouseOverColor,
                        const IColor& dragColor);

  void Draw(IGraphics& graphics) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseOver(float x, float y, const IMouseMod& mod) override;
  void OnMouseOut() override;

  // Keeps the handle in the corner of an editor of the new size.
  void OnEditorResized(const IRECT& editorBounds);

  float GetSize() const { return mSize; }
  const IColor& GetCurrentColor() const;

private:
  float mSize;
  IColor mColor;
  IColor mMouseOverColor;
  IColor mDragColor;
  bool mMouseOver = false;
  bool mDragging = false;
  // Where the drag started, in pixels of the window at that time.
  float mStartMouseX = 0.0f;
  float mStartMouseY = 0.0f;
  float mStartCornerX = 0.0f;
  float mStartCornerY = 0.0f;
};

} // namespace iplug
