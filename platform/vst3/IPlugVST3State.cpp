#include <algorithm>
#include <optional>

#include "platform/toolkit/IByteChunk.h"
#include "platform/vst3/IPlugVST3.h"
#include "platform/vst3/Vst3NoThrow.h"

// The VST3 frame around the plug-in's state chunk: the chunk, then the host bypass as a
// little-endian 32-bit flag.

namespace iplug {

using namespace Steinberg;

namespace {

constexpr int32 kStreamBlockSize = 128;
// A saved state is a few hundred bytes; a stream may be anything a project file holds, so
// reading stops here rather than following a stream without end.
constexpr int kMaxStreamBytes = 1 << 20;

// Reads the stream in blocks until a read fails or yields nothing. False when the chunk
// could not grow.
bool ReadStream(IBStream& stream, IByteChunk& chunk)
{
  unsigned char block[kStreamBlockSize];
  while (chunk.Size() < kMaxStreamBytes)
  {
    int32 nRead = 0;
    if (stream.read(block, kStreamBlockSize, &nRead) != kResultOk || nRead <= 0)
      return true;
    if (chunk.PutBytes(block, std::min(nRead, kStreamBlockSize)) < 0)
      return false;
  }
  return true;
}

// Where the stored state begins in the host's stream: the stream may hold a header of the
// host's own before it. Empty for a stream that cannot tell.
std::optional<int64> StateOrigin(IBStream& stream)
{
  int64 origin = -1;
  if (stream.tell(&origin) != kResultOk || origin < 0)
    return std::nullopt;
  return origin;
}

// Puts the stream at `position` of the stored state. Without an origin the position is
// found from where the reads left the stream, `nRead` bytes into the state.
bool SeekInState(IBStream& stream, std::optional<int64> origin, int nRead, int position)
{
  if (origin)
    return stream.seek(*origin + position, IBStream::kIBSeekSet, nullptr) == kResultOk;
  return stream.seek(static_cast<int64>(position) - nRead, IBStream::kIBSeekCur, nullptr) == kResultOk;
}

// The flag stored at `position` of the state; it reads 0 when the stream ends there. False
// when the stored state cannot hold a flag: the chunk ran out before its end (position -1),
// or the stream can neither be positioned nor read there.
bool ReadBypassFlag(IBStream& stream, std::optional<int64> origin, int nRead, int position, int32& flag)
{
  if (position < 0 || !SeekInState(stream, origin, nRead, position))
    return false;
  unsigned char bytes[sizeof(int32)] = {};
  int32 nFlagRead = 0;
  if (stream.read(bytes, sizeof bytes, &nFlagRead) != kResultOk)
    return false;
  const int delivered = std::clamp(nFlagRead, 0, static_cast<int32>(sizeof bytes));
  std::fill(bytes + delivered, bytes + sizeof bytes, 0);
  IByteChunk flagChunk;
  flagChunk.PutBytes(bytes, sizeof bytes);
  flagChunk.Get(&flag, 0);
  return true;
}

// Writes all the bytes, again after a short write as long as the stream takes some. False
// when a write fails or the stream stops taking bytes.
bool WriteAll(IBStream& stream, unsigned char* bytes, int size)
{
  while (size > 0)
  {
    int32 nWritten = 0;
    if (stream.write(bytes, size, &nWritten) != kResultOk || nWritten <= 0)
      return false;
    const int taken = std::min(nWritten, size);
    bytes += taken;
    size -= taken;
  }
  return true;
}

} // namespace

tresult IPlugVST3::getState(IBStream* state)
{
  if (state == nullptr)
    return kInvalidArgument;
  return Vst3NoThrow([&] {
    IByteChunk chunk;
    WriteStateChunk(chunk);
    IByteChunk flag;
    const int32 bypassed = GetHostBypass() ? 1 : 0;
    flag.Put(&bypassed);
    const bool written =
      WriteAll(*state, chunk.GetData(), chunk.Size()) && WriteAll(*state, flag.GetData(), flag.Size());
    return written ? kResultOk : kResultFalse;
  });
}

tresult IPlugVST3::setState(IBStream* state)
{
  if (state == nullptr)
    return kInvalidArgument;
  return Vst3NoThrow([&] {
    const std::optional<int64> origin = StateOrigin(*state);
    IByteChunk chunk;
    if (!ReadStream(*state, chunk))
      return kOutOfMemory;
    const int position = ReadStateChunk(chunk, 0);
    // From here on the values, the reset pass and the editor size have taken effect,
    // whatever the flag holds.
    int32 flag = 0;
    if (!ReadBypassFlag(*state, origin, chunk.Size(), position, flag))
      return kResultFalse;
    const double bypass = std::clamp(static_cast<double>(flag), 0.0, 1.0);
    UpdateParameterObjects(*this, parameters, bypass);
    SetHostBypass(bypass > 0.5);
    PushParamValuesToEditor();
    return kResultOk;
  });
}

} // namespace iplug
