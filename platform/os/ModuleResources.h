#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/os/ModuleHandle.h"

namespace iplug {

// Resource language of every resource we ship: English (United Kingdom).
constexpr uint16_t kResourceLanguageEnglishUK = 2057;

// One resource compiled into a library. Names are stored as the resource
// compiler writes quoted names: with a double quote at each end.
struct ModuleResource
{
  const char* type;
  const char* name;
  uint16_t language;
  const unsigned char* data;
  size_t size;
};

struct ModuleResourceTable
{
  const ModuleResource* resources;
  size_t count;
};

// The resource of the given type (compared exactly) and name (compared in any
// letter case, without the stored quotes) in the module's own table; null
// when the module has no such resource or is not the module holding this code.
const ModuleResource* FindModuleResource(ModuleHandle module, const char* type, const char* name);

// True when the two names are equal, ignoring letter case and the quotes
// around the stored one.
bool ResourceNameMatches(const char* storedName, const char* name);

} // namespace iplug
