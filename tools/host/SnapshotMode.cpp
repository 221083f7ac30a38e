#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <stb/stb_image_write.h>

#include "platform/graphics/IGraphics.h"
#include "platform/graphics/OffscreenSurface.h"
#include "plugin/Tavrel.h"
#include "tools/host/ArgumentNumbers.h"
#include "tools/host/HostModes.h"
#include "tools/host/ParameterEntry.h"
#include "tools/host/ReplacingFile.h"

// Renders the plug-in's editor offscreen into a PNG file, at a draw scale and with chosen
// parameter values, as the editor shows them right after opening. Each value is given as the
// text a user would type ("6", "10kHz", "Oversampling On"), under the parameter's name. The
// plug-in class is linked in, so no bundle is loaded.

using namespace vst3host;

namespace {

struct SnapshotRequest
{
  std::string output;
  std::string scale = "1";
  std::vector<std::pair<std::string, std::string>> settings;
};

SnapshotRequest ParseRequest(const std::vector<std::string>& arguments)
{
  if (arguments.empty())
    throw std::invalid_argument("snapshot takes an output file");
  SnapshotRequest request{arguments[0], "1", {}};
  for (size_t i = 1; i < arguments.size(); ++i)
  {
    const std::string& option = arguments[i];
    if (option != "--scale" && option != "--set")
      throw std::invalid_argument("unknown option \"" + option + "\"");
    if (i + 1 >= arguments.size())
      throw std::invalid_argument(option + " needs a value");
    const std::string& value = arguments[++i];
    if (option == "--scale")
      request.scale = value;
    else
      request.settings.push_back(SplitSetting(option, value));
  }
  return request;
}

// The editor's draw scales are known once it is open.
float DrawScale(const iplug::IGraphics& graphics, const std::string& text)
{
  const DecimalText scale = ReadDecimal(text);
  if (scale.kind != DecimalText::Kind::kNumber || scale.value < graphics.GetMinScale() ||
      scale.value > graphics.GetMaxScale())
    throw std::invalid_argument("--scale takes a number from " + ShortNumber(graphics.GetMinScale()) + " to " +
                                ShortNumber(graphics.GetMaxScale()) + ", not \"" + text + "\"");
  return static_cast<float>(scale.value);
}

ParameterChoices ChoicesOf(const iplug::IParam& param, const std::string& name)
{
  ParameterChoices choices{name, param.GetMin(), param.GetMax(), param.GetLabel(), {}};
  for (int i = 0; i < param.NumDisplayTexts(); ++i)
    choices.texts.emplace_back(param.GetDisplayTextAtIdx(i).text);
  return choices;
}

// Encoded in memory, so that every byte of the file goes through checked writes.
void WritePng(const iplug::RgbaImage& image, const std::string& path)
{
  std::vector<unsigned char> png;
  const auto append = [](void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<unsigned char>*>(context);
    bytes.insert(bytes.end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  };
  if (image.width <= 0 || image.height <= 0 ||
      stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(), image.width * 4) == 0)
    throw std::runtime_error("cannot encode the editor's image");
  ReplacingFile file(path);
  file.Write(png.data(), png.size());
  file.Commit();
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
    CheckParameterEntry(ChoicesOf(param, name), text);
    plugin.WriteParamValue(index, param.StringToValue(text.c_str()));
    plugin.OnParamChange(index, iplug::kHost, -1);
    std::printf("set %d \"%s\" = \"%s\"\n", index, param.GetName(), param.GetDisplay().c_str());
  }

  // No parent window: the editor opens with its layout and values but draws only here.
  plugin.OpenWindow(nullptr);
  iplug::IGraphics* graphics = plugin.GetUI();
  if (!graphics)
    throw std::runtime_error("the plug-in made no editor");
  plugin.ResizeGraphics(graphics->Width(), graphics->Height(), DrawScale(*graphics, request.scale));
  iplug::OffscreenSurface surface;
  if (!surface.IsValid())
    throw std::runtime_error("no OpenGL 2 context for offscreen drawing");
  const float scale = graphics->GetDrawScale();
  if (!surface.DrawFrame(*graphics, scale))
    throw std::runtime_error("cannot draw the editor");
  WritePng(surface.ReadImage(), request.output);
  std::printf("wrote %s: %d x %d pixels, the editor at scale %.2f\n", request.output.c_str(),
              graphics->PixelWidth(scale), graphics->PixelHeight(scale), scale);
  plugin.CloseWindow();
  return 0;
}
