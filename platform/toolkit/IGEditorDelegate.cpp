#include "platform/toolkit/IGEditorDelegate.h"

namespace iplug {

bool IGEditorDelegate::GetOpenEditorSize(int&, int&, float&) const
{
  return false;
}

void IGEditorDelegate::ResizeGraphics(int, int, float) {}

} // namespace iplug
