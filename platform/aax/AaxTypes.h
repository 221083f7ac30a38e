#pragma once

#include <cstdint>

#include "platform/aax/AaxPluginApi.h"
#include "platform/toolkit/PluginConfig.h"

using AAX_CTypeID = uint32_t;
using AAX_EStemFormat = uint32_t;
using AAX_CPropertyValue = uint32_t;

// Four-character codes as AAX takes them: unsigned, first character in the
// most significant byte.
constexpr AAX_CTypeID AaxFourCharCode(const char (&code)[5])
{
  return static_cast<AAX_CTypeID>(iplug::FourCharCode(code));
}
