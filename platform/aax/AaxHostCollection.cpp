/*
 * Adapts the host's C collection tables to the plug-in's collection, descriptor and component
 * interfaces. NewDescriptor wraps each host descriptor handle in a HostEffectDescriptor that the
 * collection keeps. Each of those keeps HostComponentDescriptor wrappers for its component
 * handles, so every pointer handed out lives as long as the collection. Other calls forward to the
 * matching host function with the stored handle. AddEffect and AddComponent take only these
 * wrappers, recovering the host handle through dynamic_cast.
 */
#include "platform/aax/AaxHostCollection.h"

#include <exception>

#include "platform/aax/AAX_CEffectParameters.h"
#include "platform/aax/AAX_IEffectGUI.h"

namespace {

// The creation callback the host calls: runs the plug-in's procedure and
// hands over the C handle of what it made.
template <typename Procedure>
void* CreateThroughProcedure(const void* procedure)
{
  try
  {
    // The host passes back the procedure it was given at registration as a const void*, and it is
    // cast back to the creation procedure type the template names.
    const auto create = reinterpret_cast<Procedure>(const_cast<void*>(procedure));
    auto* object = create ? create() : nullptr;
    // Both kinds of object made here expose HostHandle, so the host receives the C handle rather
    // than the C++ pointer; a null procedure or a null result gives null.
    return object ? object->HostHandle() : nullptr;
  }
  catch (const std::exception&)
  {
    // An exception must not cross into the host's C caller, so a std::exception from the procedure
    // becomes a null result.
    return nullptr;
  }
}

class HostComponentDescriptor final : public AAX_IComponentDescriptor
{
public:
  HostComponentDescriptor(const TavrelAaxComponentDescriptorFunctions& functions, TavrelAaxHandle handle)
    : mFunctions(functions), mHandle(handle)
  {
  }

  TavrelAaxHandle Handle() const { return mHandle; }

  AAX_Result AddAudioIn(AAX_EStemFormat stemFormat) override
  {
    return mFunctions.addAudioInput(mHandle, stemFormat);
  }
  AAX_Result AddAudioOut(AAX_EStemFormat stemFormat) override
  {
    return mFunctions.addAudioOutput(mHandle, stemFormat);
  }
  AAX_Result AddAuxOutputStem(const char* name, AAX_EStemFormat stemFormat) override
  {
    return mFunctions.addAuxOutputStem(mHandle, name, stemFormat);
  }
  AAX_Result AddMIDINode(int32_t kind, const char* name, uint32_t channelMask) override
  {
    return mFunctions.addMidiNode(mHandle, kind, name, channelMask);
  }
  AAX_Result AddTransportNode(const char* name) override { return mFunctions.addTransportNode(mHandle, name); }
  AAX_Result AddProperty(int32_t property, AAX_CPropertyValue value) override
  {
    return mFunctions.addProperty(mHandle, property, value);
  }
  AAX_Result SetProcessFunction(TavrelAaxProcessFunction process) override
  {
    return mFunctions.setProcessFunction(mHandle, process);
  }

private:
  // A reference into the host's table, which must outlive this wrapper.
  const TavrelAaxComponentDescriptorFunctions& mFunctions;
  TavrelAaxHandle mHandle;
};

class HostEffectDescriptor final : public AAX_IEffectDescriptor
{
public:
  HostEffectDescriptor(const TavrelAaxHostCollection& host, TavrelAaxHandle handle) : mHost(host), mHandle(handle) {}

  TavrelAaxHandle Handle() const { return mHandle; }

  AAX_Result AddName(const char* name) override { return mHost.descriptorFunctions->addName(mHandle, name); }
  AAX_Result AddCategory(uint32_t category) override
  {
    return mHost.descriptorFunctions->addCategory(mHandle, category);
  }
  AAX_IComponentDescriptor* NewComponentDescriptor() override
  {
    TavrelAaxHandle component = mHost.descriptorFunctions->newComponentDescriptor(mHandle);
    if (!component)
      return nullptr;
    // The wrapper is owned here, so the returned pointer stays valid as long as the descriptor.
    mComponents.push_back(std::make_unique<HostComponentDescriptor>(*mHost.componentFunctions, component));
    return mComponents.back().get();
  }
  AAX_Result AddComponent(AAX_IComponentDescriptor* component) override
  {
    // Anything other than a HostComponentDescriptor carries no host handle and is refused with
    // AAX_ERROR_NULL_OBJECT.
    const auto* host = dynamic_cast<const HostComponentDescriptor*>(component);
    if (!host)
      return AAX_ERROR_NULL_OBJECT;
    return mHost.descriptorFunctions->addComponent(mHandle, host->Handle());
  }
  AAX_Result AddProcPtr(AAX_CreateEffectParametersProc create, int32_t creationId) override
  {
    // The host stores the trampoline together with the procedure pointer and later calls the
    // trampoline with that pointer.
    return mHost.descriptorFunctions->addCreationCallback(mHandle, creationId,
                                                          CreateThroughProcedure<AAX_CreateEffectParametersProc>,
                                                          reinterpret_cast<const void*>(create));
  }
  AAX_Result AddProcPtr(AAX_CreateEffectGUIProc create, int32_t creationId) override
  {
    return mHost.descriptorFunctions->addCreationCallback(mHandle, creationId,
                                                          CreateThroughProcedure<AAX_CreateEffectGUIProc>,
                                                          reinterpret_cast<const void*>(create));
  }

private:
  const TavrelAaxHostCollection& mHost;
  TavrelAaxHandle mHandle;
  std::vector<std::unique_ptr<HostComponentDescriptor>> mComponents;
};

} // namespace

AaxHostCollection::~AaxHostCollection() = default;

AAX_IEffectDescriptor* AaxHostCollection::NewDescriptor()
{
  TavrelAaxHandle descriptor = mHost.collectionFunctions->newDescriptor(mHost.collection);
  if (!descriptor)
    return nullptr;
  // Descriptors accumulate until the collection is destroyed, and a null host handle adds nothing.
  mDescriptors.push_back(std::make_unique<HostEffectDescriptor>(mHost, descriptor));
  return mDescriptors.back().get();
}

AAX_Result AaxHostCollection::AddPackageName(const char* name)
{
  return mHost.collectionFunctions->addPackageName(mHost.collection, name);
}

AAX_Result AaxHostCollection::AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor)
{
  const auto* host = dynamic_cast<const HostEffectDescriptor*>(descriptor);
  if (!host)
    return AAX_ERROR_NULL_OBJECT;
  return mHost.collectionFunctions->addEffect(mHost.collection, effectId, host->Handle());
}

AAX_Result AaxHostCollection::SetManufacturerName(const char* name)
{
  return mHost.collectionFunctions->setManufacturerName(mHost.collection, name);
}

AAX_Result AaxHostCollection::SetPackageVersion(uint32_t version)
{
  return mHost.collectionFunctions->setPackageVersion(mHost.collection, version);
}
