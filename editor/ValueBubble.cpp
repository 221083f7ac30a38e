/*
 * Formats a control's parameter value with its unit label and shows it in the editor's bubble, at
 * an anchor point on the control's bounds.
 */
#include "editor/ValueBubble.h"

#include <string>

#include "platform/graphics/IGraphics.h"
#include "platform/toolkit/IParam.h"

using namespace iplug;

namespace {

const IRECT kMinimumContent(0.0f, 0.0f, 50.0f, 20.0f);

void ShowValueBubble(IControl& control, float anchorX, float anchorY, EDirection direction)
{
  IGraphics* graphics = control.GetUI();
  // Returns without showing anything when the control is in no editor or the editor has no bubble
  // control.
  if (!graphics || !graphics->GetBubbleControl())
    return;
  std::string text;
  // Null for a negative index, an empty list or an index past its end.
  if (const IParam* param = control.GetParam())
    FormatDisplayWithLabel(*param, text);
  graphics->ShowBubbleAt(&control, anchorX, anchorY, text.c_str(), direction, kMinimumContent);
}

} // namespace

void ShowValueBubbleVertical(IControl* control)
{
  if (!control)
    return;
  const IRECT bounds = control->GetRECT();
  // The anchor's x is (L + R) / 2 on the top edge; for example, L = 244 and R = 300 give 272.
  ShowValueBubble(*control, (bounds.L + bounds.R) * 0.5f, bounds.T, EDirection::Vertical);
}

void ShowValueBubbleHorizontal(IControl* control)
{
  if (!control)
    return;
  const IRECT bounds = control->GetRECT();
  ShowValueBubble(*control, bounds.R, (bounds.T + bounds.B) * 0.5f, EDirection::Horizontal);
}
