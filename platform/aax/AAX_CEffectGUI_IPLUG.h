#pragma once

#include "platform/aax/AAX_IEffectGUI.h"

// The kit's editor object for an effect. It shows no view yet.
class AAX_CEffectGUI_IPLUG final : public AAX_IEffectGUI
{
};
