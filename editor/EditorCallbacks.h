#pragma once

namespace iplug {
class IGEditorDelegate;
class IGraphics;
} // namespace iplug

// Makes the editor's drawing surface for the given plug-in instance.
iplug::IGraphics* CreateEditorGraphics(iplug::IGEditorDelegate& plugin);
// Attaches the background, controls, bubble and corner handle to a new surface.
void BuildEditorLayout(iplug::IGraphics* graphics);
