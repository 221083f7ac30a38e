#pragma once

#include <new>

#include "platform/vst3/Vst3Types.h"

namespace Steinberg {

// No exception may pass through an interface call into the host: runs `call`, which returns a
// result code, and turns whatever it throws into one.
template <class Call>
tresult Vst3NoThrow(Call&& call) noexcept
{
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (...) {
    return kInternalError;
  }
}

} // namespace Steinberg
