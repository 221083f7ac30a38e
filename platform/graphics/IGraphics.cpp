/*
 * Holds the editor's controls and routes everything to them. The delegate drives the window,
 * resizing and frames through a shared table of calls. Mouse events are hit-tested and sent to a
 * single control. User values go out through the delegate and come back to sibling controls. Draw
 * paints everything through a renderer that is set only for that call. Fonts and decoded bitmaps
 * are loaded once and kept by name. A resize clamps the request, moves the corner handle, tells
 * the platform and the delegate, and may lay the editor out again.
 */
#include "platform/graphics/IGraphics.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Font.h"
#include "platform/graphics/IBitmapControl.h"
#include "platform/graphics/IRenderer.h"
#include "platform/graphics/ResourceLookup.h"
#include "platform/os/SystemMetrics.h"
#include "platform/toolkit/IPluginBase.h"

namespace iplug {

namespace {

// The scale limits are half and twice the scale the editor was made with.
constexpr float kMinScaleFactor = 0.5f;
constexpr float kMaxScaleFactor = 2.0f;

// This is the table through which the delegate opens, sizes, times and deletes the editor. Each
// entry only forwards to the graphics object it is handed, so the single stateless instance below
// serves every editor.
class GraphicsOps final : public IEditorGraphicsOps
{
public:
  void* OpenWindow(IGraphics& graphics, void* parent) const override { return graphics.OpenWindow(parent); }
  void CloseWindow(IGraphics& graphics) const override { graphics.CloseWindow(); }
  void Resize(IGraphics& graphics, int width, int height, float scale) const override
  {
    graphics.ResizeGraphics(width, height, scale);
  }
  void GetSize(const IGraphics& graphics, int& width, int& height, float& scale) const override
  {
    width = graphics.Width();
    height = graphics.Height();
    scale = graphics.GetDrawScale();
  }
  void Delete(IGraphics* graphics) const override { delete graphics; }
  int GetEventFd(const IGraphics& graphics) const override { return graphics.GetEventFd(); }
  void ProcessEvents(IGraphics& graphics) const override { graphics.ProcessEvents(); }
  void OnTimer(IGraphics& graphics) const override { graphics.OnTimer(); }
};

const GraphicsOps kGraphicsOps;

} // namespace

IGraphics::IGraphics(IGEditorDelegate& delegate, int width, int height, int fps, float scale)
  : mDelegate(delegate)
  , mWidth(width)
  , mHeight(height)
  , mFPS(fps)
  , mDrawScale(scale)
  , mMinScale(scale * kMinScaleFactor)
  , mMaxScale(scale * kMaxScaleFactor)
{
  // Without this registration the delegate would have no way to drive this object.
  delegate.SetGraphicsOps(kGraphicsOps);
}

IGraphics::~IGraphics() = default;

// Rounds to nearest, with halves away from zero: 301 points at scale 1.5 is 451.5, which gives 452
// pixels.
int IGraphics::PixelWidth(float scale) const { return static_cast<int>(std::lround(mWidth * scale)); }

int IGraphics::PixelHeight(float scale) const { return static_cast<int>(std::lround(mHeight * scale)); }

void IGraphics::ResizeGraphics(int width, int height, float scale)
{
  // NaN would pass through std::clamp unchanged, so any non-finite scale is replaced by the
  // current one first.
  if (!std::isfinite(scale))
    scale = mDrawScale;
  // Size limits apply only when the delegate is a plug-in, and on each axis only when its maximum
  // is positive; a maximum of 0 leaves that axis free.
  if (const auto* plugin = dynamic_cast<const IPluginBase*>(&mDelegate))
  {
    if (plugin->GetMaxWidth() > 0)
      width = std::clamp(width, plugin->GetMinWidth(), plugin->GetMaxWidth());
    if (plugin->GetMaxHeight() > 0)
      height = std::clamp(height, plugin->GetMinHeight(), plugin->GetMaxHeight());
  }
  scale = std::clamp(scale, mMinScale, mMaxScale);
  // The comparison is exact. A request that lands on the current state, after clamping, causes no
  // layout, no redraw and no notice to the delegate.
  if (width == mWidth && height == mHeight && scale == mDrawScale)
    return;

  mWidth = width;
  mHeight = height;
  mDrawScale = scale;
  // The handle is moved before the delegate is told and before the layout runs, so both see it
  // already in the new corner.
  if (mCornerResizer)
    mCornerResizer->OnEditorResized(GetBounds());
  PlatformResize();
  mAllDirty = true;
  mDelegate.EditorResized(mWidth, mHeight, mDrawScale);
  if (mLayoutOnResize)
    RunLayout();
}

void* IGraphics::OpenWindow(void* parent)
{
  // The window comes first, then the layout that creates the controls, then touch registration,
  // then the parameter values pushed into those new controls. Without the push, they would show
  // their initial value of 0.
  void* window = CreatePlatformWindow(parent);
  RunLayout();
  if (mMultiTouchEnabled)
    RegisterTouchWindow();
  SetControlsFromDelegate();
  mAllDirty = true;
  return window;
}

void IGraphics::CloseWindow()
{
  // Dropping these pointers keeps events that arrive after closing from reaching a control through
  // an old capture or hover.
  mCapture = nullptr;
  mMouseOverControl = nullptr;
  ClosePlatformWindow();
}

void* IGraphics::CreatePlatformWindow(void*) { return nullptr; }

void IGraphics::RunLayout()
{
  if (mDelegate.mLayoutFunc)
    mDelegate.mLayoutFunc(this);
}

bool IGraphics::ProcessFrame()
{
  int width, height;
  float scale;
  // The Take calls report whether a request was pending, and each request is handled here, on the
  // thread that runs frames.
  if (mDelegate.TakeResizeRequest(width, height, scale))
    ResizeGraphics(width, height, scale);
  if (mDelegate.TakeEditorPushRequest())
    SetControlsFromDelegate();
  // The bubble hides once kHoldTime has passed since it was last shown. While any control holds
  // the mouse it stays, however long the drag pauses.
  if (mBubble && mBubble->IsShown() && !mCapture &&
      std::chrono::steady_clock::now() - mBubble->GetLastShown() > IBubbleControl::kHoldTime)
    mBubble->Hide();
  return IsDirty();
}

void IGraphics::AddCornerResizer(EUIResizerMode mode, bool layoutOnResize, const IColor& color,
                                 const IColor& mouseOverColor, const IColor& dragColor, float size)
{
  AddCornerResizer(new ICornerResizerControl(GetBounds(), size, color, mouseOverColor, dragColor), mode,
                   layoutOnResize);
}

void IGraphics::AddCornerResizer(ICornerResizerControl* control, EUIResizerMode mode, bool layoutOnResize)
{
  // The mode and the layout flag take the new values even when the handle itself is refused.
  if (mCornerResizer)
  {
    delete control;
  }
  else if (control)
  {
    mCornerResizer.reset(control);
    TakeControl(*control, kNoTag, "");
  }
  mResizerMode = mode;
  mLayoutOnResize = layoutOnResize;
}

void IGraphics::AddBackgroundBitmap(const char* name)
{
  // One frame at the screen scale rounded up. Inserted at the front, the background draws beneath
  // everything, and because it ignores the mouse, HitTest never returns it.
  auto background = std::make_unique<IBitmapControl>(0.0f, 0.0f, LoadFramedBitmap(name, 1, false, 0));
  background->SetIgnoreMouse(true);
  TakeControl(*background, kNoTag, "");
  mControls.insert(mControls.begin(), std::move(background));
}

void IGraphics::AllowMultiTouch(bool allow)
{
  // Stays off unless the caller asks for it and the system also reports multi-input digitizer
  // support.
  mMultiTouchEnabled = allow && (GetSystemMetrics(SM_DIGITIZER) & NID_MULTI_INPUT) != 0;
}

void IGraphics::AddBubbleControl(const IText& text)
{
  // A second call replaces the bubble and destroys the first one.
  mBubble = std::make_unique<IBubbleControl>(text);
  TakeControl(*mBubble, kNoTag, "");
}

bool IGraphics::LoadFontResource(const char* fontID, const char* fileName)
{
  LocatedResource found;
  // Returns false and stores nothing for a null id or file name, a resource that is not found, or
  // bytes that do not make a font. A later load under the same id replaces the earlier font.
  if (!fontID || !fileName || !LocateResource(mModule, fileName, found))
    return false;
  std::shared_ptr<const Font> font = Font::FromBytes(found.data, found.size);
  if (!font)
    return false;
  mFonts[fontID] = std::move(font);
  return true;
}

const Font* IGraphics::GetFont(const std::string& fontID) const
{
  const auto it = mFonts.find(fontID);
  return it == mFonts.end() ? nullptr : it->second.get();
}

IBitmap IGraphics::LoadFramedBitmap(const char* name, int nStates, bool framesAreHorizontal, int targetScale)
{
  if (!name)
    return IBitmap();
  if (targetScale == 0)
    targetScale = static_cast<int>(std::ceil(GetScreenScale()));
  LocatedResource found;
  if (!LocateScaledResource(mModule, name, targetScale, found))
    return IBitmap();

  // Decoded images are cached by the resource name that was found, so each is decoded once.
  // operator[] inserts an empty entry, and a failed decode leaves it empty, so a later load of
  // that name tries again.
  std::shared_ptr<const BitmapData>& cached = mBitmapCache[found.name];
  if (!cached)
    cached = DecodeImage(found.data, found.size);
  if (!cached)
    return IBitmap();
  return IBitmap(cached, nStates, framesAreHorizontal, found.scale, found.name);
}

IControl* IGraphics::AddEditorControl(IControl* control, int tag, const char* group)
{
  if (!control)
    return nullptr;
  TakeControl(*control, tag, group);
  // From here the list owns the control and deletes it with the graphics object.
  mControls.emplace_back(control);
  return control;
}

void IGraphics::TakeControl(IControl& control, int tag, const char* group)
{
  control.Attach(*this, mDelegate, tag, group);
  control.SetDirty();
}

void IGraphics::SetControlAction(IControl* control, IActionFunction action)
{
  if (control)
    control->SetActionFunction(action);
}

void IGraphics::ShowBubbleAt(IControl* caller, float x, float y, const char* text, EDirection direction,
                             const IRECT& minimumContentBounds)
{
  if (mBubble)
    mBubble->Show(caller, x, y, text, direction, minimumContentBounds);
}

IControl* IGraphics::GetControl(int index) const
{
  if (index < 0 || index >= NControls())
    return nullptr;
  return mControls[static_cast<size_t>(index)].get();
}

void IGraphics::OnUserValueChange(IControl& control)
{
  const int paramIdx = control.GetParamIdx();
  // Only a control bound to a parameter the delegate returns sends a value. Its siblings then read
  // the parameter's normalised value back, not the control's, so they show what the delegate holds
  // after the send. The action runs in either case.
  if (const IParam* param = mDelegate.GetParam(paramIdx))
  {
    mDelegate.SendParameterValueFromUI(paramIdx, control.GetValue());
    const double normalized = param->GetNormalized();
    for (const auto& other : mControls)
    {
      if (other.get() != &control && other->GetParamIdx() == paramIdx)
        other->SetValueFromDelegate(normalized);
    }
  }
  if (IActionFunction action = control.GetActionFunction())
    action(&control);
}

void IGraphics::SetControlsFromDelegate()
{
  for (const auto& control : mControls)
  {
    // A knob being dragged keeps its own, unrounded value, or a stepped
    // parameter could never be dragged past half a step.
    if (control.get() == mCapture)
      continue;
    if (const IParam* param = mDelegate.GetParam(control->GetParamIdx()))
      control->SetValueFromDelegate(param->GetNormalized());
  }
}

IControl* IGraphics::HitTest(float x, float y) const
{
  // The handle is checked first because it is drawn over the controls. The controls are then
  // checked from last to first, the reverse of draw order, so the topmost one that takes the mouse
  // wins.
  if (mCornerResizer && mCornerResizer->GetRECT().Contains(x, y))
    return mCornerResizer.get();
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
  {
    const IControl& control = **it;
    if (!control.GetIgnoreMouse() && control.GetRECT().Contains(x, y))
      return it->get();
  }
  return nullptr;
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  // The control under the press receives the drag and the release, even after the mouse leaves it.
  mCapture = HitTest(x, y);
  if (mCapture)
    mCapture->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  IControl* control = mCapture;
  // The capture is cleared before the release handler runs, so inside that handler GetMouseCapture
  // is already null.
  mCapture = nullptr;
  if (control)
    control->OnMouseUp(x, y, mod);
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  if (mCapture)
    mCapture->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseWheel(float x, float y, const IMouseMod& mod, float delta)
{
  if (IControl* control = HitTest(x, y))
    control->OnMouseWheel(x, y, mod, delta);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  if (!mMouseOverAllowed)
    return;
  IControl* control = HitTest(x, y);
  // When the hovered control changes, the old one gets OnMouseOut once. The current one gets
  // OnMouseOver on every move.
  if (control != mMouseOverControl)
  {
    if (mMouseOverControl)
      mMouseOverControl->OnMouseOut();
    mMouseOverControl = control;
  }
  if (control)
    control->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut()
{
  if (mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = nullptr;
}

bool IGraphics::IsDirty() const
{
  // mAllDirty is set by a resize, by opening the window and by SetAllControlsDirty, and it forces
  // a draw even when no control is dirty.
  if (mAllDirty)
    return true;
  if (mCornerResizer && mCornerResizer->IsDirty())
    return true;
  if (mBubble && mBubble->IsDirty())
    return true;
  return std::any_of(mControls.begin(), mControls.end(), [](const auto& control) { return control->IsDirty(); });
}

void IGraphics::Draw(IRenderer& renderer)
{
  // The renderer is set only for this call. The drawing helpers below do nothing outside it,
  // because mRenderer is null then.
  mRenderer = &renderer;
  for (const auto& control : mControls)
  {
    control->Draw(*this);
    control->SetDirty(false);
  }
  if (mCornerResizer)
  {
    mCornerResizer->Draw(*this);
    mCornerResizer->SetDirty(false);
  }
  // The bubble draws last, so it lies over the handle and every control.
  if (mBubble)
  {
    mBubble->Draw(*this);
    mBubble->SetDirty(false);
  }
  mRenderer = nullptr;
  mAllDirty = false;
  ++mFramesDrawn;
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, int frame, float x, float y)
{
  if (mRenderer && bitmap.IsValid())
    mRenderer->DrawBitmap(bitmap, frame, x, y);
}

void IGraphics::FillRoundRect(const IColor& color, const IRECT& bounds, float radius)
{
  if (mRenderer)
    mRenderer->FillRoundRect(color, bounds, radius);
}

void IGraphics::DrawRoundRect(const IColor& color, const IRECT& bounds, float radius, float thickness)
{
  if (mRenderer)
    mRenderer->StrokeRoundRect(color, bounds, radius, thickness);
}

void IGraphics::FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3)
{
  if (mRenderer)
    mRenderer->FillTriangle(color, x1, y1, x2, y2, x3, y3);
}

IRECT IGraphics::MeasureText(const IText& text, const char* str) const
{
  const Font* font = GetFont(text.mFont);
  if (!font || !str)
    return IRECT();
  // The height is the font size, not the measured glyph extent.
  return IRECT(0.0f, 0.0f, font->MeasureWidth(str, text.mSize), text.mSize);
}

void IGraphics::DrawText(const IText& text, const char* str, const IRECT& bounds)
{
  const Font* font = GetFont(text.mFont);
  if (!mRenderer || !font || !str || !*str)
    return;
  const float width = font->MeasureWidth(str, text.mSize);
  float x = bounds.L;
  // Centre alignment with bounds 0..100 and a text 40 wide gives x = 50 - 20 = 30.
  if (text.mAlign == EAlign::Center)
    x = bounds.MW() - 0.5f * width;
  else if (text.mAlign == EAlign::Far)
    x = bounds.R - width;
  float top = bounds.T;
  // Middle alignment in a box from 0 to 20 with size 12 gives a top of 10 - 6 = 4. The y passed on
  // is that top plus the font's ascent, which is where the baseline falls.
  if (text.mVAlign == EVAlign::Middle)
    top = bounds.MH() - 0.5f * text.mSize;
  else if (text.mVAlign == EVAlign::Bottom)
    top = bounds.B - text.mSize;
  mRenderer->DrawText(*font, text.mSize, text.mFGColor, str, x, top + font->Ascent(text.mSize));
}

} // namespace iplug
