/*
 * Runs the "list" mode for one bundle. It loads the bundle as a module and prints the library path
 * and the factory's info, then one line per class the factory reports. Finally it makes an
 * instance of the module's audio effect class with a host application object and prints its
 * latency, tail and a table of its parameters. The helpers format a class ID as hex, turn a UTF-16
 * string into UTF-8, and wrap text in double quotes for the printed columns.
 */
#include <cstdio>
#include <stdexcept>

#include "platform/vst3/Vst3Strings.h"
#include "tools/host/HostModes.h"
#include "tools/host/Vst3PluginInstance.h"

// Lists what a bundle offers: the factory's maker, its classes, and the parameters of an
// instance of its audio effect as a host shows them.

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace vst3host;

namespace {

// Two uppercase hex digits per byte, in the ID's byte order, with no separators: a byte 0x0A
// prints as "0A". The cast to unsigned char keeps bytes above 0x7F from being printed as
// sign-extended values.
std::string Hex(const Vst3ClassId& id)
{
  std::string text;
  for (char byte : id)
  {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(byte));
    text += digits;
  }
  return text;
}

std::string Utf8(const char16* text)
{
  // Sized for a 128-unit UTF-16 string where each unit takes at most three UTF-8 bytes, plus the
  // terminator.
  char8 buffer[128 * 3 + 1];
  Vst3Utf16ToUtf8(text, buffer);
  return buffer;
}

std::string Quoted(const std::string& text)
{
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}

void ListParameters(Vst3PluginInstance& instance)
{
  IEditController& controller = *instance.controller;
  std::printf("parameters: %d\n", controller.getParameterCount());
  std::printf("  %6s  %-26s %-6s %5s %8s  %-18s %s\n", "id", "title", "units", "steps", "default", "shown",
              "flags");
  for (int32 i = 0; i < controller.getParameterCount(); ++i)
  {
    ParameterInfo info{};
    // An index the controller refuses is skipped, so fewer rows than the printed count can appear.
    if (controller.getParameterInfo(i, info) != kResultOk)
      continue;
    const std::string title = Quoted(Utf8(info.title));
    // The "shown" column is the controller's own text for the default value, which is what a host
    // displays before any edit.
    const std::string shown = Quoted(instance.TextOfValue(info.id, info.defaultNormalizedValue));
    // Only the automate and bypass bits are named; other flag bits print nothing.
    std::string flags = (info.flags & ParameterInfo::kCanAutomate) ? "automatable" : "";
    if (info.flags & ParameterInfo::kIsBypass)
      flags += ", bypass";
    std::printf("  %6u  %-26s %-6s %5d %8.4f  %-18s %s\n", info.id, title.c_str(), Utf8(info.units).c_str(),
                info.stepCount, info.defaultNormalizedValue, shown.c_str(), flags.c_str());
  }
}

} // namespace

int RunListMode(const std::vector<std::string>& arguments)
{
  if (arguments.size() != 1)
    throw std::invalid_argument("list takes one bundle");
  Vst3Module module(arguments[0]);
  std::printf("%s: %s\n", arguments[0].c_str(), module.Library().Path().c_str());

  PFactoryInfo factoryInfo{};
  // The struct is zero-initialised and the call's result is not checked, so any field the factory
  // leaves unfilled prints as an empty string or 0.
  module.Factory().getFactoryInfo(&factoryInfo);
  std::printf("factory: vendor \"%s\", web \"%s\", e-mail \"%s\", flags %d\n", factoryInfo.vendor, factoryInfo.url,
              factoryInfo.email, factoryInfo.flags);

  const std::vector<Vst3ClassDescription> classes = ReadClasses(module.Factory());
  for (size_t i = 0; i < classes.size(); ++i)
  {
    const Vst3ClassDescription& c = classes[i];
    // A host shows the factory's vendor for a class that names none.
    const std::string vendor = c.vendor.empty() ? factoryInfo.vendor : c.vendor;
    std::printf("class %zu: \"%s\", %s, %s, vendor \"%s\", version %s, %s, flags %u, ID %s\n", i, c.name.c_str(),
                c.category.c_str(), c.subCategories.c_str(), vendor.c_str(), c.version.c_str(),
                c.sdkVersion.c_str(), c.classFlags, Hex(c.cid).c_str());
  }

  Vst3HostApplication host;
  // The instance is built from the class that AudioEffectClass picks, not from the classes listed
  // above.
  Vst3PluginInstance instance(module.Factory(), module.AudioEffectClass().cid, host);
  std::printf("latency %u, tail %u\n", instance.processor->getLatencySamples(), instance.processor->getTailSamples());
  ListParameters(instance);
  return 0;
}
