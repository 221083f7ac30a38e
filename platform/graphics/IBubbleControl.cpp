/*
 * Shows a text bubble whose pointer tip marks a point. Show measures the text and places the box
 * above the tip, or to its right. If the box would leave the editor, it flips to the far side of
 * the caller's bounds, then slides along to stay inside. Draw paints the box, its frame, a
 * two-triangle pointer and the text, and draws nothing after Hide.
 */
#include "platform/graphics/IBubbleControl.h"

#include <algorithm>

#include "platform/graphics/IGraphics.h"

namespace iplug {

namespace {

// Moves [low, high] inside [0, limit] where it fits.
float ShiftInside(float low, float high, float limit)
{
  // For low 180, high 220 and limit 200, low becomes 160. When the span is wider than the limit,
  // low stops at 0 and the high end stays outside.
  if (high > limit)
    low -= high - limit;
  return std::max(low, 0.0f);
}

} // namespace

IBubbleControl::IBubbleControl(const IText& text, const IColor& fill, const IColor& frame, float roundness)
  : IControl(IRECT())
  , mText(text)
  , mFill(fill)
  , mFrame(frame)
  , mRoundness(roundness)
{
  // The bubble does not take clicks meant for the controls under it.
  SetIgnoreMouse(true);
}

void IBubbleControl::Show(IControl* caller, float x, float y, const char* text, EDirection direction,
                          const IRECT& minimumContentBounds)
{
  IGraphics* graphics = GetUI();
  mStr = text ? text : "";
  mCaller = caller;
  mDirection = direction;

  // Without a graphics object, the measured extent and the editor size are 0.
  const IRECT extent = graphics ? graphics->MeasureText(mText, mStr.c_str()) : IRECT();
  const float contentWidth = std::max(extent.W(), minimumContentBounds.W());
  const float contentHeight = std::max(extent.H(), minimumContentBounds.H());
  const float boxWidth = contentWidth + 2.0f * kHorizontalMargin;
  const float editorWidth = graphics ? static_cast<float>(graphics->Width()) : 0.0f;
  const float editorHeight = graphics ? static_cast<float>(graphics->Height()) : 0.0f;
  const IRECT callerBounds = caller ? caller->GetRECT() : IRECT(x, y, x, y);

  IRECT box;
  mTipX = x;
  mTipY = y;
  if (direction == EDirection::Vertical)
  {
    // The box sits above the tip, an arrow length away. If its top would go above the editor, the
    // tip moves to the caller's bottom and the box goes below it.
    box = IRECT(x - 0.5f * boxWidth, y - kArrowSize - contentHeight, x + 0.5f * boxWidth, y - kArrowSize);
    if (box.T < 0.0f)
    {
      mTipY = callerBounds.B;
      box = IRECT(box.L, mTipY + kArrowSize, box.R, mTipY + kArrowSize + contentHeight);
    }
    const float left = ShiftInside(box.L, box.R, editorWidth);
    box = box.GetTranslated(left - box.L, 0.0f);
  }
  else
  {
    // The box sits right of the tip. If it would pass the editor's right side, the tip moves to
    // the caller's left and the box goes to its left.
    box = IRECT(x + kArrowSize, y - 0.5f * contentHeight, x + kArrowSize + boxWidth, y + 0.5f * contentHeight);
    if (box.R > editorWidth)
    {
      mTipX = callerBounds.L;
      box = IRECT(mTipX - kArrowSize - boxWidth, box.T, mTipX - kArrowSize, box.B);
    }
    const float top = ShiftInside(box.T, box.B, editorHeight);
    box = box.GetTranslated(0.0f, top - box.T);
  }

  mContentRECT = box.GetHPadded(-kHorizontalMargin);
  // The control's bounds join the box and the tip, so redrawing covers the pointer too.
  SetRECT(IRECT(std::min(box.L, mTipX), std::min(box.T, mTipY), std::max(box.R, mTipX), std::max(box.B, mTipY)));
  mShown = true;
  mLastShown = std::chrono::steady_clock::now();
}

void IBubbleControl::Hide()
{
  if (!mShown)
    return;
  mShown = false;
  mCaller = nullptr;
  SetDirty();
}

void IBubbleControl::Draw(IGraphics& graphics)
{
  if (!mShown)
    return;
  const IRECT box = mContentRECT.GetHPadded(kHorizontalMargin);
  // The pointer's base sits inside the box, so that box and pointer read as one shape.
  const float baseHalf = kArrowSize;
  // The pointer's base stays clear of the rounded corners by its own half width.
  const float baseX = std::clamp(mTipX, box.L + mRoundness + baseHalf, box.R - mRoundness - baseHalf);
  const float baseY = std::clamp(mTipY, box.T + mRoundness + baseHalf, box.B - mRoundness - baseHalf);
  graphics.FillRoundRect(mFill, box, mRoundness);
  graphics.DrawRoundRect(mFrame, box, mRoundness, 1.0f);
  if (mDirection == EDirection::Vertical)
  {
    // The box side facing the tip carries the pointer.
    const float edge = mTipY <= box.T ? box.T : box.B;
    const float inside = mTipY <= box.T ? edge + 1.0f : edge - 1.0f;
    graphics.FillTriangle(mFrame, baseX - baseHalf, edge, baseX + baseHalf, edge, mTipX, mTipY);
    // The fill triangle is 1.5 narrower and starts one pixel inside the box, so it covers the
    // frame line across the pointer's base. The outline then shows only on the pointer's two
    // slanted sides.
    graphics.FillTriangle(mFill, baseX - baseHalf + 1.5f, inside, baseX + baseHalf - 1.5f, inside, mTipX,
                          mTipY <= box.T ? mTipY + 1.5f : mTipY - 1.5f);
  }
  else
  {
    const float edge = mTipX <= box.L ? box.L : box.R;
    const float inside = mTipX <= box.L ? edge + 1.0f : edge - 1.0f;
    graphics.FillTriangle(mFrame, edge, baseY - baseHalf, edge, baseY + baseHalf, mTipX, mTipY);
    graphics.FillTriangle(mFill, inside, baseY - baseHalf + 1.5f, inside, baseY + baseHalf - 1.5f,
                          mTipX <= box.L ? mTipX + 1.5f : mTipX - 1.5f, mTipY);
  }
  graphics.DrawText(mText, mStr.c_str(), mContentRECT);
}

} // namespace iplug
