#include "editor/EditorCallbacks.h"

// The drawing toolkit is not part of the plug-in yet, so there is no surface
// to make: the toolkit then opens no editor.
iplug::IGraphics* CreateEditorGraphics(iplug::IGEditorDelegate&)
{
  return nullptr;
}

void BuildEditorLayout(iplug::IGraphics*) {}
