#pragma once

namespace iplug {
class IControl;
} // namespace iplug

// Control actions that show the control's parameter value, as its display
// text with the unit label, in the editor's value bubble: anchored at the
// middle of the control's top edge and pointing vertically, or at the middle
// of its right edge and pointing horizontally. The content area is at least
// 50 x 20 points. A control without a parameter shows an empty bubble; an
// editor without a bubble shows nothing.
void ShowValueBubbleVertical(iplug::IControl* control);
void ShowValueBubbleHorizontal(iplug::IControl* control);
