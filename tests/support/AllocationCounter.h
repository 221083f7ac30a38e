#pragma once

#include <cstddef>

// Counts the program's heap allocations while a scope is alive.
class AllocationCounter
{
public:
  AllocationCounter();
  ~AllocationCounter();
  std::size_t Count() const;
};

// The address most recently passed to the global operator delete.
void* LastFreedAddress();
