#pragma once

#include <exception>

#include "platform/aax/AaxPluginApi.h"

// Runs one call of a C table on the object behind the host's handle: a handle
// that leads to no object is refused, and no exception crosses into the host.
template <typename Object, typename Handle, typename Call>
AAX_Result GuardedHostCall(Handle* handle, Call call)
{
  Object* object = Object::FromHostHandle(handle);
  if (!object)
    return AAX_ERROR_NULL_OBJECT;
  try
  {
    return call(*object);
  }
  catch (const std::exception&)
  {
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}
