/*
 * Describes the effect to the host. It first checks the collection pointer, its API version and
 * that each function the description calls is present, then wraps the collection in an
 * AaxHostCollection and runs DescribeAaxEffect. No exception leaves this function: an
 * AaxResultError returns its own result, any other std::exception returns the unknown-exception
 * error, and both are traced at high priority.
 */
#include "platform/aax/AAXRegisterPlugin.h"

#include <cstdio>
#include <exception>

#include "platform/aax/AAX_IHostServices.h"
#include "platform/aax/AaxHostCollection.h"
#include "platform/aax/AaxResultError.h"

namespace {

constexpr int32_t kTracePriorityHigh = 2;

// One missing table or function fails the whole check, so no description starts on a partial
// collection.
bool IsComplete(const TavrelAaxHostCollection& host)
{
  const TavrelAaxCollectionFunctions* collection = host.collectionFunctions;
  const TavrelAaxEffectDescriptorFunctions* descriptor = host.descriptorFunctions;
  const TavrelAaxComponentDescriptorFunctions* component = host.componentFunctions;
  return collection && descriptor && component && collection->newDescriptor && collection->addPackageName &&
         collection->addEffect && collection->setManufacturerName && collection->setPackageVersion &&
         descriptor->addName && descriptor->addCategory && descriptor->newComponentDescriptor &&
         descriptor->addComponent && descriptor->addCreationCallback && component->addAudioInput &&
         component->addAudioOutput && component->addAuxOutputStem && component->addMidiNode &&
         component->addTransportNode && component->addProperty && component->setProcessFunction;
}

void TraceException(const char* what)
{
  char message[512];
  // snprintf cuts a long message to 511 characters and the terminator.
  std::snprintf(message, sizeof(message), "AAXRegisterPlugin exception caught: %s", what);
  AAX_IHostServices::Trace(kTracePriorityHigh, message);
}

} // namespace

AAX_Result AAXRegisterPlugin(const TavrelAaxHostCollection* host)
{
  if (!host)
    return AAX_ERROR_NULL_OBJECT;
  if (!TAVREL_AAX_TAKES_API_VERSION(host->apiVersion))
    return AAX_ERROR_INCOMPATIBLE_VERSION;
  // An incomplete collection returns the same null-object error as a null one.
  if (!IsComplete(*host))
    return AAX_ERROR_NULL_OBJECT;
  try
  {
    AaxHostCollection collection(*host);
    return DescribeAaxEffect(&collection);
  }
  catch (const AaxResultError& error)
  {
    TraceException(error.what());
    return error.Result();
  }
  catch (const std::exception& error)
  {
    TraceException(error.what());
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}
