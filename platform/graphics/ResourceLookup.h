#pragma once

#include <string>
#include <vector>

#include "platform/os/ModuleHandle.h"

namespace iplug {

// The largest scale at which images are looked for.
constexpr int kMaxResourceScale = 3;

// The name of an image at a scale: unchanged at 1, otherwise "%s@%dx%s" of the
// name without its extension, the scale and the extension with its dot.
std::string ScaledResourceName(const std::string& name, int scale);
// The resource type of a name: its extension in upper case, without the dot.
std::string ResourceTypeOf(const std::string& name);
// The scales to try for a target scale: the target, then the larger ones
// from the largest down, then the smaller ones downwards.
std::vector<int> ResourceScaleOrder(int targetScale);

// Bytes of a resource found in the module or as a file.
struct LocatedResource
{
  std::string name;
  int scale = 0;
  const unsigned char* data = nullptr;
  size_t size = 0;
  std::vector<unsigned char> fileBytes;
};

// A name exists as the module's resource of its type, compared without the
// stored quotes and in any letter case, or failing that as a file path.
bool LocateResource(ModuleHandle module, const std::string& name, LocatedResource& found);
// Tries the name at each scale of ResourceScaleOrder(targetScale); the first
// that exists wins.
bool LocateScaledResource(ModuleHandle module, const std::string& name, int targetScale, LocatedResource& found);

} // namespace iplug
