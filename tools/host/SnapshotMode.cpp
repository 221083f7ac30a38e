#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/OffscreenSurface.h"
#include "plugin/Tavrel.h"
#include "tools/host/HostModes.h"

// Renders the plug-in's editor offscreen into a PNG file, at a draw scale and with chosen
// parameter values, as the editor shows them right after opening. Each value is given as the
// text a user would type ("6", "10kHz", "Oversampling On"), under the parameter's name. The
// plug-in class is linked in, so no bundle is loaded.

namespace {

struct SnapshotRequest
{
  std::string output;
  float scale = 1.0f;
  std::vector<std::pair<std::string, std::string>> settings;
};

SnapshotRequest ParseRequest(const std::vector<std::string>& arguments)
{
  if (arguments.empty())
    throw std::invalid_argument("snapshot takes an output file");
  SnapshotRequest request{arguments[0], 1.0f, {}};
  for (size_t i = 1; i < arguments.size(); ++i)
  {
    const std::string& option = arguments[i];
    if (i + 1 >= arguments.size())
      throw std::invalid_argument(option + " needs a value");
    const std::string& value = arguments[++i];
    if (option == "--scale")
      request.scale = std::stof(value);
    else if (option == "--set" && value.find('=') != std::string::npos)
      request.settings.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
    else
      throw std::invalid_argument("unknown option " + option + " " + value);
  }
  return request;
}

std::string_view Trimmed(std::string_view text)
{
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos)
    return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// Names are matched without their leading and trailing spaces (" L/M Low Atten").
int ParameterIndex(const Tavrel& plugin, const std::string& name)
{
  for (int i = 0; i < plugin.NParams(); ++i)
  {
    if (Trimmed(plugin.GetParam(i)->GetName()) == Trimmed(name))
      return i;
  }
  throw std::invalid_argument("no parameter is called \"" + name + "\"");
}

} // namespace

int RunSnapshotMode(const std::vector<std::string>& arguments)
{
  const SnapshotRequest request = ParseRequest(arguments);
  Tavrel plugin{iplug::InstanceInfo{}};
  for (const auto& [name, text] : request.settings)
  {
    const int index = ParameterIndex(plugin, name);
    const iplug::IParam& param = *plugin.GetParam(index);
    plugin.WriteParamValue(index, param.StringToValue(text.c_str()));
    plugin.OnParamChange(index, iplug::kHost, -1);
    std::printf("set %d \"%s\" = \"%s\"\n", index, param.GetName(), param.GetDisplay().c_str());
  }

  // No parent window: the editor opens with its layout and values but draws only here.
  plugin.OpenWindow(nullptr);
  iplug::IGraphics* graphics = plugin.GetUI();
  if (!graphics)
    throw std::runtime_error("the plug-in made no editor");
  plugin.ResizeGraphics(graphics->Width(), graphics->Height(), request.scale);
  iplug::OffscreenSurface surface;
  if (!surface.IsValid())
    throw std::runtime_error("no OpenGL 2 context for offscreen drawing");
  const float scale = graphics->GetDrawScale();
  if (!surface.DrawFrame(*graphics, scale) || !surface.WritePng(request.output))
    throw std::runtime_error("cannot draw or write " + request.output);
  std::printf("wrote %s: %d x %d pixels, the editor at scale %.2f\n", request.output.c_str(),
              graphics->PixelWidth(scale), graphics->PixelHeight(scale), scale);
  plugin.CloseWindow();
  return 0;
}
