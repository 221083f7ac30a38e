#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace iplug {

// A growable byte buffer that carries saved state. Writers append at the end;
// readers take values from a position that each read advances. Values are
// little-endian whatever the machine. A read that would pass the end yields 0
// and the position -1, and every later read from -1 fails the same way.
class IByteChunk
{
public:
  // Appends a value; returns the new size, or -1 when the buffer could not grow.
  template <typename T>
  int Put(const T* value)
  {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, value, sizeof(T));
    ToLittleEndian(bytes, sizeof(T));
    return PutBytes(bytes, sizeof(T));
  }

  // Reads a value at a position; returns the position after it, or -1.
  template <typename T>
  int Get(T* value, int startPos) const
  {
    static_assert(std::is_arithmetic_v<T>);
    unsigned char bytes[sizeof(T)];
    const int next = GetBytes(bytes, sizeof(T), startPos);
    if (next < 0)
    {
      *value = T{};
      return -1;
    }
    ToLittleEndian(bytes, sizeof(T));
    std::memcpy(value, bytes, sizeof(T));
    return next;
  }

  int PutBytes(const void* data, int size);
  // Copies size bytes at a position; on failure fills them with zeros.
  int GetBytes(void* data, int size, int startPos) const;

  int Size() const { return static_cast<int>(mBytes.size()); }
  const unsigned char* GetData() const { return mBytes.data(); }
  unsigned char* GetData() { return mBytes.data(); }
  void Clear() { mBytes.clear(); }

private:
  static void ToLittleEndian(unsigned char* bytes, size_t size)
  {
    if constexpr (std::endian::native == std::endian::big)
    {
      for (size_t i = 0; i < size / 2; ++i)
        std::swap(bytes[i], bytes[size - 1 - i]);
    }
  }

  std::vector<unsigned char> mBytes;
};

} // namespace iplug
