#include "platform/aax/AAX_IEffectGUI.h"

namespace {

constexpr TavrelAaxEffectGuiFunctions kFunctions = {
  TAVREL_AAX_API_VERSION,
  AddRefThroughHandle<AAX_IEffectGUI, TavrelAaxEffectGui>,
  ReleaseThroughHandle<AAX_IEffectGUI, TavrelAaxEffectGui>,
};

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
