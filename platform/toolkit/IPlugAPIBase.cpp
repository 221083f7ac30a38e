/*
 * Tells the host the normalized value after stepping and clamping, then applies the edit itself as
 * coming from the UI.
 */
#include "platform/toolkit/IPlugAPIBase.h"

namespace iplug {

void IPlugAPIBase::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  InformHostOfParamChange(paramIdx, param->ToNormalized(param->Constrain(param->FromNormalized(normalizedValue))));
  ChangeParamFromOutside(paramIdx, normalizedValue, kUI);
}

} // namespace iplug
