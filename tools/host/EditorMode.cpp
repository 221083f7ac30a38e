#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "platform/vst3/Vst3Strings.h"
#include "tools/host/HostModes.h"
#include "tools/host/Vst3EditorHost.h"
#include "tools/host/Vst3PluginInstance.h"

// Opens the editor of the bundle's effect in a window of its own on the X display, as a Linux
// host does: the host's window as the parent, the host's run loop driving the plug-in's window
// and frame timer, resize requests from the plug-in resizing the window and the user's resizing
// reaching the plug-in. Each finished edit is printed. Runs until the window is closed.

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3host;

namespace {

// The edits finished since `seen`, as "title: value".
void PrintFinishedEdits(Vst3PluginInstance& instance, const Vst3ComponentHandler& handler, size_t& seen)
{
  const std::vector<Vst3ComponentHandler::Call> calls = handler.Calls();
  for (; seen < calls.size(); ++seen)
  {
    if (calls[seen].kind != Vst3ComponentHandler::Kind::kEndEdit)
      continue;
    const ParamID id = calls[seen].id;
    char8 title[128 * 3 + 1] = "";
    for (int32 i = 0; i < instance.controller->getParameterCount(); ++i)
    {
      ParameterInfo info{};
      if (instance.controller->getParameterInfo(i, info) == kResultOk && info.id == id)
        Vst3Utf16ToUtf8(info.title, title);
    }
    const std::string value = instance.TextOfValue(id, instance.controller->getParamNormalized(id));
    std::printf("  %s: %s\n", title, value.c_str());
  }
  std::fflush(stdout);
}

} // namespace

int RunEditorMode(const std::vector<std::string>& arguments)
{
  if (arguments.size() != 1)
    throw std::invalid_argument("editor takes one bundle");
  Vst3Module module(arguments[0]);
  const Vst3ClassDescription effect = module.AudioEffectClass();
  Vst3HostApplication host;
  Vst3ComponentHandler handler;
  Vst3PluginInstance instance(module.Factory(), effect.cid, host, &handler);

  Vst3EditorHost editor(*instance.controller);
  editor.Open();
  ViewRect size{};
  editor.View()->getSize(&size);
  std::printf("tavrel-host editor: \"%s\" open at %d x %d pixels; close the window to quit\n", effect.name.c_str(),
              size.right - size.left, size.bottom - size.top);
  std::fflush(stdout);
  size_t seen = 0;
  while (!editor.Window()->CloseRequested())
  {
    editor.RunLoop().RunOnce(std::chrono::milliseconds(100));
    PrintFinishedEdits(instance, handler, seen);
  }
  editor.Close();
  return 0;
}
