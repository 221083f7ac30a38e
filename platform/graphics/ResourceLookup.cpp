/*
 * Turns resource names into bytes. A name gets a scale by inserting "@<n>x" before its extension,
 * and a type from its upper-cased extension. Each candidate is looked up first in the module's
 * resource table and then as a file path. LocateScaledResource tries the scales in
 * ResourceScaleOrder and stops at the first hit.
 */
#include "platform/graphics/ResourceLookup.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/os/ModuleResources.h"

namespace iplug {

namespace {

// The extension starts at the last dot of the last path component.
size_t ExtensionStart(const std::string& name)
{
  // For "dir.v2/knob" the last dot comes before the last slash, so the name has no extension and
  // the result is the full length.
  const size_t dot = name.rfind('.');
  const size_t slash = name.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return name.size();
  return dot;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& bytes)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching end of file counts as success; an empty file yields no bytes and returns true.
  return static_cast<bool>(in) || in.eof();
}

} // namespace

std::string ScaledResourceName(const std::string& name, int scale)
{
  if (scale == 1)
    return name;
  const size_t extension = ExtensionStart(name);
  // "%s@%dx%s", without a limit on the length of a path.
  return name.substr(0, extension) + "@" + std::to_string(scale) + "x" + name.substr(extension);
}

std::string ResourceTypeOf(const std::string& name)
{
  const size_t extension = ExtensionStart(name);
  // "knob.png" gives "PNG"; a name with no extension, or one ending in a dot such as "a.", gives
  // an empty type.
  std::string type = extension < name.size() ? name.substr(extension + 1) : std::string();
  for (char& c : type)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return type;
}

std::vector<int> ResourceScaleOrder(int targetScale)
{
  // A target of 2 gives {2, 3, 1} and a target of 1 gives {1, 3, 2}. A target above
  // kMaxResourceScale adds no larger scales.
  std::vector<int> order{targetScale};
  for (int scale = kMaxResourceScale; scale > targetScale; --scale)
    order.push_back(scale);
  for (int scale = targetScale - 1; scale >= 1; --scale)
    order.push_back(scale);
  return order;
}

bool LocateResource(ModuleHandle module, const std::string& name, LocatedResource& found)
{
  // Resetting clears the scale and file bytes left by an earlier attempt with another name.
  found = LocatedResource{};
  found.name = name;
  if (const ModuleResource* resource = FindModuleResource(module, ResourceTypeOf(name).c_str(), name.c_str()))
  {
    // Module data points into the resource table, and fileBytes stays empty.
    found.data = resource->data;
    found.size = resource->size;
    return true;
  }
  if (ReadFile(name, found.fileBytes))
  {
    // Here data points into found.fileBytes, so it stays valid only while that vector is
    // unchanged.
    found.data = found.fileBytes.data();
    found.size = found.fileBytes.size();
    return true;
  }
  return false;
}

bool LocateScaledResource(ModuleHandle module, const std::string& name, int targetScale, LocatedResource& found)
{
  for (int scale : ResourceScaleOrder(targetScale))
  {
    if (LocateResource(module, ScaledResourceName(name, scale), found))
    {
      // The scale is set after LocateResource, because that call resets found and its scale to 0.
      found.scale = scale;
      return true;
    }
  }
  return false;
}

} // namespace iplug
