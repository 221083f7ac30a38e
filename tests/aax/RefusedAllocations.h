#pragma once

#include <cstddef>

// While alive, the program's heap refuses allocations of at least `minBytes`
// (operator new throws std::bad_alloc) once `allowed` of them have gone
// through; smaller ones always go through.
class RefusedAllocations
{
public:
  RefusedAllocations(std::size_t minBytes, int allowed);
  ~RefusedAllocations();
  RefusedAllocations(const RefusedAllocations&) = delete;
  RefusedAllocations& operator=(const RefusedAllocations&) = delete;

  int Refused() const;
};
