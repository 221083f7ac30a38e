#include "platform/toolkit/IEditorDelegate.h"

namespace iplug {

IEditorDelegate::IEditorDelegate(int nParams)
{
  for (int i = 0; i < nParams; ++i)
    mParams.push_back(std::make_unique<IParam>());
}

IEditorDelegate::~IEditorDelegate() = default;

IParam* IEditorDelegate::GetParam(int paramIdx)
{
  if (paramIdx < 0 || paramIdx >= NParams())
    return nullptr;
  return mParams[static_cast<size_t>(paramIdx)].get();
}

const IParam* IEditorDelegate::GetParam(int paramIdx) const
{
  return const_cast<IEditorDelegate*>(this)->GetParam(paramIdx);
}

double IEditorDelegate::ReadParamValue(int paramIdx) const
{
  const IParam* param = GetParam(paramIdx);
  return param ? param->Value() : 0.0;
}

void IEditorDelegate::WriteParamValue(int paramIdx, double value)
{
  if (IParam* param = GetParam(paramIdx))
    param->Set(value);
}

void IEditorDelegate::ApplyParamChange(int) {}

void IEditorDelegate::OnParamChange(int paramIdx, EParamSource, int)
{
  ApplyParamChange(paramIdx);
}

void IEditorDelegate::BeginInformHostOfParamChangeFromUI(int) {}

void IEditorDelegate::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  param->SetNormalized(normalizedValue);
  OnParamChange(paramIdx, kUI, -1);
}

void IEditorDelegate::EndInformHostOfParamChangeFromUI(int) {}

void IEditorDelegate::OnParamReset(EParamSource source)
{
  for (int i = 0; i < NParams(); ++i)
    OnParamChange(i, source, -1);
}

} // namespace iplug
