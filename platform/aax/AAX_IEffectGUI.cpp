/*
 * Binds the editor's C handle to its C++ object. One constant function table serves every editor,
 * and each entry turns a host call on a handle into a virtual call on the object through
 * GuardedHostCall. The constructor points each object's embedded handle at that table and back at
 * the object, so FromHostHandle recovers it with one cast. The base view calls report
 * AAX_ERROR_NULL_OBJECT until a kind of editor overrides them.
 */
#include "platform/aax/AAX_IEffectGUI.h"

#include "platform/aax/GuardedHostCall.h"

namespace {

template <typename Call>
AAX_Result Guarded(TavrelAaxEffectGui* handle, Call call)
{
  return GuardedHostCall<AAX_IEffectGUI>(handle, call);
}

AAX_Result Initialize(TavrelAaxEffectGui* handle, TavrelAaxEffectParameters* effect)
{
  return Guarded(handle, [&](AAX_IEffectGUI& gui) { return gui.Initialize(effect); });
}

AAX_Result SetViewContainer(TavrelAaxEffectGui* handle, const TavrelAaxViewContainer* container)
{
  return Guarded(handle, [&](AAX_IEffectGUI& gui) { return gui.SetViewContainer(container); });
}

AAX_Result GetViewSize(TavrelAaxEffectGui* handle, int32_t* width, int32_t* height)
{
  return Guarded(handle, [&](AAX_IEffectGUI& gui) -> AAX_Result {
    // The host's out-pointers are checked before the call, because the virtual call writes through
    // references to them.
    if (!width || !height)
      return AAX_ERROR_NULL_OBJECT;
    return gui.GetViewSize(*width, *height);
  });
}

AAX_Result GetEventDescriptor(TavrelAaxEffectGui* handle, int32_t* fd)
{
  return Guarded(handle, [&](AAX_IEffectGUI& gui) -> AAX_Result {
    if (!fd)
      return AAX_ERROR_NULL_OBJECT;
    *fd = gui.GetEventDescriptor();
    return AAX_SUCCESS;
  });
}

AAX_Result ProcessEvents(TavrelAaxEffectGui* handle)
{
  return Guarded(handle, [](AAX_IEffectGUI& gui) -> AAX_Result {
    gui.ProcessEvents();
    return AAX_SUCCESS;
  });
}

AAX_Result TimerWakeup(TavrelAaxEffectGui* handle)
{
  return Guarded(handle, [](AAX_IEffectGUI& gui) -> AAX_Result {
    gui.TimerWakeup();
    return AAX_SUCCESS;
  });
}

// The entries must follow the field order of TavrelAaxEffectGuiFunctions, and apiVersion tells the
// host how far the table reaches.
constexpr TavrelAaxEffectGuiFunctions kFunctions = {
  TAVREL_AAX_API_VERSION,
  AddRefThroughHandle<AAX_IEffectGUI, TavrelAaxEffectGui>,
  ReleaseThroughHandle<AAX_IEffectGUI, TavrelAaxEffectGui>,
  Initialize,
  SetViewContainer,
  GetViewSize,
  GetEventDescriptor,
  ProcessEvents,
  TimerWakeup,
};

} // namespace

AAX_IEffectGUI::AAX_IEffectGUI()
{
  mHandle.functions = &kFunctions;
  mHandle.owner = this;
}

AAX_IEffectGUI* AAX_IEffectGUI::FromHostHandle(TavrelAaxEffectGui* handle)
{
  // A handle from HostHandle is the base part of a Handle, so the downcast reaches owner.
  return handle ? static_cast<Handle*>(handle)->owner : nullptr;
}

AAX_Result AAX_IEffectGUI::Initialize(TavrelAaxEffectParameters*) { return AAX_ERROR_NULL_OBJECT; }

AAX_Result AAX_IEffectGUI::SetViewContainer(const TavrelAaxViewContainer*) { return AAX_ERROR_NULL_OBJECT; }

AAX_Result AAX_IEffectGUI::GetViewSize(int32_t&, int32_t&) const { return AAX_ERROR_NULL_OBJECT; }
