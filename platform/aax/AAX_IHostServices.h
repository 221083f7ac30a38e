#pragma once

#include <cstdint>

#include "platform/aax/AaxPluginApi.h"

// The host's services for the whole module, given at start-up: assertion
// reports and traces. Without services every call does nothing.
class AAX_IHostServices
{
public:
  // Keeps a copy of the host's table; null (or a table of another version)
  // removes the services.
  static void Set(const TavrelAaxHostServices* services);

  static void HandleAssertFailure(const char* file, int32_t line, const char* text, int32_t flags);
  static void Trace(int32_t priority, const char* text);
};

// Reports a condition that does not hold to the host, with the file and line
// of the check, and carries on.
#define AAX_ASSERT(condition)                                                                                   \
  do                                                                                                           \
  {                                                                                                            \
    if (!(condition))                                                                                          \
      AAX_IHostServices::HandleAssertFailure(__FILE__, __LINE__, #condition, AAX_eAssertFlags_Log);           \
  } while (0)
