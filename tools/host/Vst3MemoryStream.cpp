/*
 * Implements a seekable byte stream over a growable vector, with one cursor shared by read, write,
 * seek and tell. Reads copy what lies between the cursor and the end. Writes grow the vector as
 * needed, and seek may place the cursor past the end.
 */
#include "tools/host/Vst3MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace vst3host {

using namespace Steinberg;

tresult Vst3MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
  if (numBytesRead != nullptr)
    *numBytesRead = 0;
  if (numBytes < 0 || (numBytes > 0 && buffer == nullptr))
    return kInvalidArgument;
  // Clamped at zero because seek can leave the cursor past the end. With 10 bytes and the cursor
  // at 14, 0 bytes are available; a 4-byte read at 8 copies 2.
  const int64 available = std::max<int64>(static_cast<int64>(mBytes.size()) - mPosition, 0);
  const int32 count = static_cast<int32>(std::min<int64>(numBytes, available));
  if (count > 0)
    std::memcpy(buffer, mBytes.data() + mPosition, static_cast<size_t>(count));
  mPosition += count;
  if (numBytesRead != nullptr)
    *numBytesRead = count;
  return kResultOk;
}

tresult Vst3MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
  if (numBytesWritten != nullptr)
    *numBytesWritten = 0;
  if (numBytes < 0 || (numBytes > 0 && buffer == nullptr))
    return kInvalidArgument;
  // A write of n bytes at 14 into 10 bytes ends at 14 + n, and resize zero-fills bytes 10 to 13
  // before the copy.
  const size_t end = static_cast<size_t>(mPosition) + static_cast<size_t>(numBytes);
  if (end > mBytes.size())
    mBytes.resize(end, 0);
  if (numBytes > 0)
    std::memcpy(mBytes.data() + mPosition, buffer, static_cast<size_t>(numBytes));
  mPosition = static_cast<int64>(end);
  if (numBytesWritten != nullptr)
    *numBytesWritten = numBytes;
  return kResultOk;
}

tresult Vst3MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
  int64 base = 0;
  switch (mode)
  {
    case IBStream::kIBSeekSet: base = 0; break;
    case IBStream::kIBSeekCur: base = mPosition; break;
    case IBStream::kIBSeekEnd: base = static_cast<int64>(mBytes.size()); break;
    default: return kInvalidArgument;
  }
  if (base + pos < 0)
    return kInvalidArgument;
  mPosition = base + pos;
  if (result != nullptr)
    *result = mPosition;
  return kResultOk;
}

tresult Vst3MemoryStream::tell(int64* pos)
{
  if (pos == nullptr)
    return kInvalidArgument;
  *pos = mPosition;
  return kResultOk;
}

} // namespace vst3host
