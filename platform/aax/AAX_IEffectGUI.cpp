#include "platform/aax/AAX_IEffectGUI.h"

namespace {

uint32_t AddRef(TavrelAaxEffectGui* handle)
{
  AAX_IEffectGUI* gui = AAX_IEffectGUI::FromHostHandle(handle);
  return gui ? gui->AddRef() : 0;
}

uint32_t Release(TavrelAaxEffectGui* handle)
{
  AAX_IEffectGUI* gui = AAX_IEffectGUI::FromHostHandle(handle);
  return gui ? gui->Release() : 0;
}

constexpr TavrelAaxEffectGuiFunctions kFunctions = {TAVREL_AAX_API_VERSION, AddRef, Release};

} // namespace

AAX_IEffectGUI::AAX_IEffectGUI()
{
  mHandle.functions = &kFunctions;
  mHandle.owner = this;
}

AAX_IEffectGUI* AAX_IEffectGUI::FromHostHandle(TavrelAaxEffectGui* handle)
{
  return handle ? static_cast<Handle*>(handle)->owner : nullptr;
}
