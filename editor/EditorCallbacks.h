#pragma once

namespace iplug {
class IGEditorDelegate;
class IGraphics;
} // namespace iplug

// Makes the editor's drawing surface for the given plug-in instance: 1024 x 638
// points at 60 frames a second and draw scale 1, reading its images and font
// from the plug-in library's own resources. The delegate owns the result.
iplug::IGraphics* CreateEditorGraphics(iplug::IGEditorDelegate& plugin);

// Attaches the corner handle, background, bubble, font and the 25 controls to a
// new surface, which owns them. Sets no control value: the toolkit pushes the
// parameters' values once the layout has run.
void BuildEditorLayout(iplug::IGraphics* graphics);
