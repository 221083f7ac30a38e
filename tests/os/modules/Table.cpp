// A one-entry resource table; each test library is built with its own
// module name and bytes.
#include "platform/os/ModuleResources.h"

#define TAVREL_TEXT(x) TAVREL_TEXT_OF(x)
#define TAVREL_TEXT_OF(x) #x

namespace iplug {

namespace {
const unsigned char kData[] = TAVREL_TEXT(TAVREL_TEST_DATA);
const ModuleResource kResources[] = {
  {"PNG", "\"" TAVREL_TEXT(TAVREL_TEST_MODULE) "@2X.PNG\"", kResourceLanguageEnglishUK, kData, sizeof kData}};
} // namespace

extern const ModuleResourceTable kModuleResourceTable __attribute__((visibility("hidden")));
const ModuleResourceTable kModuleResourceTable = {kResources, 1};

} // namespace iplug
