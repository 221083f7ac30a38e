#include "platform/aax/AAX_IHostServices.h"

#include <atomic>

namespace {

// The host sets its services before it registers the plug-in and removes them
// after it is done with it; the atomic pointer only orders the copy's writes.
TavrelAaxHostServices gServices{};
std::atomic<const TavrelAaxHostServices*> gInstalled{nullptr};

} // namespace

void AAX_IHostServices::Set(const TavrelAaxHostServices* services)
{
  gInstalled.store(nullptr, std::memory_order_release);
  if (!services || !TAVREL_AAX_TAKES_API_VERSION(services->apiVersion))
    return;
  gServices = *services;
  gInstalled.store(&gServices, std::memory_order_release);
}

void AAX_IHostServices::HandleAssertFailure(const char* file, int32_t line, const char* text, int32_t flags)
{
  const TavrelAaxHostServices* services = gInstalled.load(std::memory_order_acquire);
  if (services && services->handleAssertFailure)
    services->handleAssertFailure(services->context, file, line, text, flags);
}

void AAX_IHostServices::Trace(int32_t priority, const char* text)
{
  const TavrelAaxHostServices* services = gInstalled.load(std::memory_order_acquire);
  if (services && services->trace)
    services->trace(services->context, priority, text);
}
