#include "editor/EditorCallbacks.h"

#include "platform/graphics/IGraphicsLinux.h"
#include "platform/os/ModuleHandle.h"

namespace {

constexpr int kEditorWidth = 1024;
constexpr int kEditorHeight = 638;
constexpr int kEditorFps = 60;
constexpr float kEditorDrawScale = 1.0f;

} // namespace

iplug::IGraphics* CreateEditorGraphics(iplug::IGEditorDelegate& plugin)
{
  auto* graphics = new iplug::IGraphicsLinux(plugin, kEditorWidth, kEditorHeight, kEditorFps, kEditorDrawScale);
  // The plug-in file's own images and font, not the host program's.
  graphics->SetModuleHandle(iplug::GetPluginModuleHandle());
  return graphics;
}
