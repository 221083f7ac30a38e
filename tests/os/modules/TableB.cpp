#include "platform/os/ModuleResources.h"

namespace iplug {

namespace {
const unsigned char kData[] = "beta";
const ModuleResource kResources[] = {{"PNG", "\"B@2X.PNG\"", kResourceLanguageEnglishUK, kData, sizeof kData}};
} // namespace

extern const ModuleResourceTable kModuleResourceTable __attribute__((visibility("hidden")));
const ModuleResourceTable kModuleResourceTable = {kResources, 1};

} // namespace iplug
