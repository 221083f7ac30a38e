#include "platform/os/ModuleResources.h"

#include <cctype>
#include <cstring>

namespace iplug {

// Defined by the generated table that each library links in. Weak, so that a
// library without resources links too and simply finds none; hidden, so that
// two libraries in one process each see only their own.
extern const ModuleResourceTable kModuleResourceTable __attribute__((weak, visibility("hidden")));

bool ResourceNameMatches(const char* storedName, const char* name)
{
  size_t length = std::strlen(storedName);
  if (length >= 2 && storedName[0] == '"' && storedName[length - 1] == '"')
  {
    ++storedName;
    length -= 2;
  }
  if (std::strlen(name) != length)
    return false;
  for (size_t i = 0; i < length; ++i)
  {
    if (std::toupper(static_cast<unsigned char>(storedName[i])) != std::toupper(static_cast<unsigned char>(name[i])))
      return false;
  }
  return true;
}

const ModuleResource* FindModuleResource(ModuleHandle module, const char* type, const char* name)
{
  const ModuleResourceTable* table = &kModuleResourceTable;
  if (!table || !module || !type || !name || ModuleHandleOf(table) != module)
    return nullptr;
  for (size_t i = 0; i < table->count; ++i)
  {
    const ModuleResource& resource = table->resources[i];
    if (std::strcmp(resource.type, type) == 0 && ResourceNameMatches(resource.name, name))
      return &resource;
  }
  return nullptr;
}

} // namespace iplug
