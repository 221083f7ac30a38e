#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/IBitmap.h"
#include "platform/graphics/IBubbleControl.h"
#include "platform/graphics/IColor.h"
#include "platform/graphics/IControl.h"
#include "platform/graphics/ICornerResizerControl.h"
#include "platform/graphics/IRECT.h"
#include "platform/graphics/IText.h"
#include "platform/os/ModuleHandle.h"
#include "platform/toolkit/IGEditorDelegate.h"

namespace iplug {

class Font;
class IRenderer;

// The editor's graphics object: its base size in points and draw scale, the
// controls (background first; the corner handle and the bubble held apart),
// the bitmaps and fonts it loaded, and the way user input and plug-in values
// reach the controls. It has no window of its own; a platform class adds one.
class IGraphics
{
public:
  IGraphics(IGEditorDelegate& delegate, int width, int height, int fps, float scale);
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;
  virtual ~IGraphics();

  IGEditorDelegate& GetDelegate() const { return mDelegate; }
  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  IRECT GetBounds() const { return IRECT(0.0f, 0.0f, static_cast<float>(mWidth), static_cast<float>(mHeight)); }
  int FPS() const { return mFPS; }
  float GetDrawScale() const { return mDrawScale; }
  float GetMinScale() const { return mMinScale; }
  float GetMaxScale() const { return mMaxScale; }
  // The screen's pixels per point; this platform draws at one.
  virtual float GetScreenScale() const { return 1.0f; }
  // The window's size in pixels at a draw scale.
  int PixelWidth(float scale) const;
  int PixelHeight(float scale) const;

  // Clamps the size to the plug-in's editor limits and the scale to the scale
  // limits; nothing when all three are unchanged. Lays the editor out again
  // only while the layout-on-resize flag is set.
  void ResizeGraphics(int width, int height, float scale);
  bool GetLayoutOnResize() const { return mLayoutOnResize; }

  void SetModuleHandle(ModuleHandle module) { mModule = module; }
  ModuleHandle GetModuleHandle() const { return mModule; }

  // The editor's life, driven by the delegate: a window (on platforms that
  // have one), then the layout, then every parameter's value.
  void* OpenWindow(void* parent);
  void CloseWindow();
  void RunLayout();
  virtual int GetEventFd() const { return -1; }
  virtual void ProcessEvents() {}
  // A frame: takes what other threads asked for, then draws if anything changed
  // (on platforms that draw).
  virtual void OnTimer() { ProcessFrame(); }
  // Takes a pending resize and value push, and hides a bubble that has had its
  // time. Returns whether anything needs drawing.
  bool ProcessFrame();

  // Building the editor.
  void AddCornerResizer(EUIResizerMode mode, bool layoutOnResize, const IColor& color, const IColor& mouseOverColor,
                        const IColor& dragColor, float size);
  // Takes the handle, unless there is one already: then it is deleted at once.
  void AddCornerResizer(ICornerResizerControl* control, EUIResizerMode mode, bool layoutOnResize);
  void AddBackgroundBitmap(const char* name);
  void AllowMouseOver(bool allow) { mMouseOverAllowed = allow; }
  // On only when the system reports multi-touch input.
  void AllowMultiTouch(bool allow);
  void AddBubbleControl(const IText& text = DEFAULT_TEXT);
  bool LoadFontResource(const char* fontID, const char* fileName);
  // Target scale 0: the screen scale rounded up. An image that is not found
  // gives an empty bitmap.
  IBitmap LoadFramedBitmap(const char* name, int nStates, bool framesAreHorizontal = false, int targetScale = 0);
  // Links the control to the delegate and to this object, appends it and returns it.
  IControl* AddEditorControl(IControl* control, int tag = kNoTag, const char* group = "");
  void SetControlAction(IControl* control, IActionFunction action);
  void ShowBubbleAt(IControl* caller, float x, float y, const char* text, EDirection direction,
                    const IRECT& minimumContentBounds);

  bool MouseOverAllowed() const { return mMouseOverAllowed; }
  bool MultiTouchEnabled() const { return mMultiTouchEnabled; }
  EUIResizerMode GetResizerMode() const { return mResizerMode; }
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int index) const;
  ICornerResizerControl* GetCornerResizer() const { return mCornerResizer.get(); }
  IBubbleControl* GetBubbleControl() const { return mBubble.get(); }
  const Font* GetFont(const std::string& fontID) const;

  // The value flow. A change the user made: stored through the delegate (which
  // informs the host and the plug-in), shown by the other controls of the same
  // parameter, then the control's action.
  void OnUserValueChange(IControl& control);
  // Every parameter's value into the controls bound to it; no action runs. A
  // control the user is dragging keeps its own value.
  void SetControlsFromDelegate();

  // Mouse input in points.
  void OnMouseDown(float x, float y, const IMouseMod& mod);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float delta);
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  void OnMouseOut();
  IControl* GetMouseCapture() const { return mCapture; }

  // Drawing: the whole editor, back to front, then nothing is dirty.
  bool IsDirty() const;
  void SetAllControlsDirty() { mAllDirty = true; }
  void Draw(IRenderer& renderer);
  long FramesDrawn() const { return mFramesDrawn; }

  // For the controls, while Draw runs.
  void DrawBitmap(const IBitmap& bitmap, int frame, float x, float y);
  void FillRoundRect(const IColor& color, const IRECT& bounds, float radius);
  void DrawRoundRect(const IColor& color, const IRECT& bounds, float radius, float thickness);
  void FillTriangle(const IColor& color, float x1, float y1, float x2, float y2, float x3, float y3);
  void DrawText(const IText& text, const char* str, const IRECT& bounds);
  // The extent of the text, at the origin; empty when the font is not loaded.
  IRECT MeasureText(const IText& text, const char* str) const;

protected:
  // What a platform adds: its window, made before the layout runs.
  virtual void* CreatePlatformWindow(void* parent);
  virtual void ClosePlatformWindow() {}
  virtual void PlatformResize() {}
  // Where a platform takes touches for its window: after the layout, only
  // while multi-touch handling is on. This platform takes none.
  virtual void RegisterTouchWindow() {}

private:
  IControl* HitTest(float x, float y) const;
  void TakeControl(IControl& control, int tag, const char* group);

  IGEditorDelegate& mDelegate;
  int mWidth;
  int mHeight;
  int mFPS;
  float mDrawScale;
  float mMinScale;
  float mMaxScale;
  ModuleHandle mModule = nullptr;

  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<ICornerResizerControl> mCornerResizer;
  std::unique_ptr<IBubbleControl> mBubble;
  EUIResizerMode mResizerMode = EUIResizerMode::Scale;
  bool mLayoutOnResize = false;
  bool mMouseOverAllowed = false;
  bool mMultiTouchEnabled = false;

  std::map<std::string, std::shared_ptr<const BitmapData>> mBitmapCache;
  std::map<std::string, std::shared_ptr<const Font>> mFonts;

  IControl* mCapture = nullptr;
  IControl* mMouseOverControl = nullptr;
  IRenderer* mRenderer = nullptr;
  bool mAllDirty = true;
  long mFramesDrawn = 0;
};

} // namespace iplug
