#pragma once

#include <atomic>
#include <cstdint>

// A reference-counted object of the plug-in's that the host holds. It starts
// with one reference; the last release deletes it through its destructor.
class CACFUnknown
{
public:
  CACFUnknown();
  CACFUnknown(const CACFUnknown&) = delete;
  CACFUnknown& operator=(const CACFUnknown&) = delete;
  virtual ~CACFUnknown();

  uint32_t AddRef();
  uint32_t Release();

  // How many such objects of this module are alive: the module may unload
  // only when none is.
  static int32_t LiveObjectCount();

private:
  std::atomic<uint32_t> mReferences{1};
};

// The reference calls of a C table whose handle leads back to its object
// through Object::FromHostHandle; a null handle counts no reference.
template <typename Object, typename Handle>
uint32_t AddRefThroughHandle(Handle* handle)
{
  Object* object = Object::FromHostHandle(handle);
  return object ? object->AddRef() : 0;
}

template <typename Object, typename Handle>
uint32_t ReleaseThroughHandle(Handle* handle)
{
  Object* object = Object::FromHostHandle(handle);
  return object ? object->Release() : 0;
}
