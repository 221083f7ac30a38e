#include "platform/os/ModuleResources.h"

namespace iplug {

namespace {
const unsigned char kData[] = "alpha";
const ModuleResource kResources[] = {{"PNG", "\"A@2X.PNG\"", kResourceLanguageEnglishUK, kData, sizeof kData}};
} // namespace

extern const ModuleResourceTable kModuleResourceTable __attribute__((visibility("hidden")));
const ModuleResourceTable kModuleResourceTable = {kResources, 1};

} // namespace iplug
