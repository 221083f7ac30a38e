#pragma once

#include <string>

#include "platform/graphics/IMouseMod.h"
#include "platform/graphics/IRECT.h"

namespace iplug {

class IControl;
class IGraphics;
class IGEditorDelegate;
class IParam;

// What a control runs each time the user changes its value.
using IActionFunction = void (*)(IControl*);

constexpr int kNoParameter = -1;
constexpr int kNoTag = -1;

// The toolkit's direction values.
enum class EDirection { Vertical = 0, Horizontal = 1 };

// One element of the editor: a rectangle in points, an optional parameter it
// shows and edits (by index), its own normalised value and an action.
class IControl
{
public:
  explicit IControl(const IRECT& bounds, int paramIdx = kNoParameter);
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;
  virtual ~IControl() = default;

  virtual void Draw(IGraphics& graphics);

  virtual void OnMouseDown(float x, float y, const IMouseMod& mod);
  virtual void OnMouseUp(float x, float y, const IMouseMod& mod);
  virtual void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  virtual void OnMouseWheel(float x, float y, const IMouseMod& mod, float delta);
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  virtual void OnMouseOut();

  const IRECT& GetRECT() const { return mRECT; }
  void SetRECT(const IRECT& bounds);
  int GetParamIdx() const { return mParamIdx; }
  // The parameter at the control's index; null when it has none.
  const IParam* GetParam() const;

  double GetValue() const { return mValue; }
  // Moves the control only: clamped to 0..1, redrawn when it changed.
  void SetValue(double normalized);
  // A value from the plug-in side: moves the control, runs no action.
  void SetValueFromDelegate(double normalized) { SetValue(normalized); }
  // A value the user chose: see IGraphics::OnUserValueChange.
  void SetValueFromUserInput(double normalized);

  void SetActionFunction(IActionFunction action) { mActionFunc = action; }
  IActionFunction GetActionFunction() const { return mActionFunc; }

  bool GetIgnoreMouse() const { return mIgnoreMouse; }
  void SetIgnoreMouse(bool ignore) { mIgnoreMouse = ignore; }
  bool IsDirty() const { return mDirty; }
  void SetDirty(bool dirty = true) { mDirty = dirty; }

  int GetTag() const { return mTag; }
  const std::string& GetGroup() const { return mGroup; }

  IGraphics* GetUI() const { return mGraphics; }
  IGEditorDelegate* GetDelegate() const { return mDelegate; }
  // Done by the graphics object when it takes the control.
  void Attach(IGraphics& graphics, IGEditorDelegate& delegate, int tag, const char* group);

protected:
  // The begin and end of a user's edit, passed on to the host.
  void BeginUserEdit();
  void EndUserEdit();

  IRECT mRECT;
  int mParamIdx;
  double mValue = 0.0;

private:
  IActionFunction mActionFunc = nullptr;
  IGraphics* mGraphics = nullptr;
  IGEditorDelegate* mDelegate = nullptr;
  int mTag = kNoTag;
  std::string mGroup;
  bool mIgnoreMouse = false;
  bool mDirty = true;
  bool mEditing = false;
};

} // namespace iplug
