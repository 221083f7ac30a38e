#pragma once

#include <cstddef>
#include <cstring>

// The vtable slot a pointer to a virtual member names. Under the Itanium C++ ABI such a pointer
// holds 1 + the method's byte offset in the vtable; a non-virtual one gives -1.
template <typename MemberFunction>
std::ptrdiff_t vtableSlotOf(MemberFunction member)
{
  static_assert(sizeof(member) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t representation[2];
  std::memcpy(representation, &member, sizeof(member));
  if ((representation[0] & 1) == 0)
    return -1;
  return (representation[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// One virtual appended after all of `Interface`'s own: its slot is the interface's vtable length.
template <class Interface>
struct PastTheEnd : Interface
{
  virtual void firstSlotAfter() = 0;
};

template <class Interface>
std::ptrdiff_t vtableLengthOf()
{
  return vtableSlotOf(&PastTheEnd<Interface>::firstSlotAfter);
}
