/*
 * Gives IByteChunk the raw copies that its typed Put and Get build on. Both reject negative sizes
 * and report failure as -1.
 */
#include "platform/toolkit/IByteChunk.h"

#include <climits>
#include <new>

namespace iplug {

int IByteChunk::PutBytes(const void* data, int size)
{
  // Refuses growth past INT_MAX, since Size() returns an int.
  if (size < 0 || mBytes.size() > static_cast<size_t>(INT_MAX - size))
    return -1;
  try
  {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    mBytes.insert(mBytes.end(), bytes, bytes + size);
  }
  catch (const std::bad_alloc&)
  {
    return -1;
  }
  return Size();
}

int IByteChunk::GetBytes(void* data, int size, int startPos) const
{
  // Widened, so a position near the largest int cannot wrap past the test.
  const int64_t end = static_cast<int64_t>(startPos) + size;
  if (startPos < 0 || size < 0 || end > static_cast<int64_t>(mBytes.size()))
  {
    if (size > 0)
      std::memset(data, 0, static_cast<size_t>(size));
    return -1;
  }
  if (size > 0)
    std::memcpy(data, mBytes.data() + startPos, static_cast<size_t>(size));
  // end fits an int here, being at most the buffer size.
  return static_cast<int>(end);
}

} // namespace iplug
