/*
 * Gives every control its default behaviour: drawing and mouse handlers that do nothing until a
 * subclass overrides them, value changes that mark the control for redrawing, and the link to the
 * graphics object and delegate that Attach sets. A user's value goes through SetValue and then on
 * to the graphics object. The begin and end of an edit reach the delegate once each, guarded by
 * the editing flag.
 */
#include "platform/graphics/IControl.h"

#include <algorithm>

#include "platform/graphics/IGraphics.h"
#include "platform/toolkit/IGEditorDelegate.h"

namespace iplug {

IControl::IControl(const IRECT& bounds, int paramIdx) : mRECT(bounds), mParamIdx(paramIdx) {}

void IControl::Draw(IGraphics&) {}

void IControl::OnMouseDown(float, float, const IMouseMod&) {}
void IControl::OnMouseUp(float, float, const IMouseMod&) {}
void IControl::OnMouseDrag(float, float, float, float, const IMouseMod&) {}
void IControl::OnMouseWheel(float, float, const IMouseMod&, float) {}
void IControl::OnMouseOver(float, float, const IMouseMod&) {}
void IControl::OnMouseOut() {}

void IControl::SetRECT(const IRECT& bounds)
{
  mRECT = bounds;
  mDirty = true;
}

const IParam* IControl::GetParam() const
{
  return mDelegate ? mDelegate->GetParam(mParamIdx) : nullptr;
}

void IControl::SetValue(double normalized)
{
  // Out-of-range input is clamped, so 1.3 stores 1.0. An equal value leaves the dirty flag as it
  // was, which avoids a redraw.
  const double value = std::clamp(normalized, 0.0, 1.0);
  if (value != mValue)
  {
    mValue = value;
    mDirty = true;
  }
}

void IControl::SetValueFromUserInput(double normalized)
{
  SetValue(normalized);
  if (mGraphics)
    mGraphics->OnUserValueChange(*this);
}

void IControl::Attach(IGraphics& graphics, IGEditorDelegate& delegate, int tag, const char* group)
{
  mGraphics = &graphics;
  mDelegate = &delegate;
  mTag = tag;
  mGroup = group ? group : "";
}

void IControl::BeginUserEdit()
{
  // A repeated begin is ignored, so the host sees one begin per edit. Without a parameter the flag
  // still toggles but nothing is sent.
  if (mEditing)
    return;
  mEditing = true;
  if (mDelegate && GetParam())
    mDelegate->BeginInformHostOfParamChangeFromUI(mParamIdx);
}

void IControl::EndUserEdit()
{
  if (!mEditing)
    return;
  mEditing = false;
  if (mDelegate && GetParam())
    mDelegate->EndInformHostOfParamChangeFromUI(mParamIdx);
}

} // namespace iplug

