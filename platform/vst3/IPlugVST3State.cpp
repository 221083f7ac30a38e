#include <algorithm>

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

// The flag stored at `position`, counted from the stream's start; it reads 0 when the stream
// ends there. False when the stored state cannot hold a flag: the chunk ran out before its
// end (position -1), or the stream can neither be positioned nor read there.
bool ReadBypassFlag(IBStream& stream, int position, int32& flag)
{
  if (position < 0 || stream.seek(position, IBStream::kIBSeekSet, nullptr) != kResultOk)
    return false;
  unsigned char bytes[sizeof(int32)] = {};
  int32 nRead = 0;
  if (stream.read(bytes, sizeof bytes, &nRead) != kResultOk)
    return false;
  const int delivered = std::clamp(nRead, 0, static_cast<int32>(sizeof bytes));
  std::fill(bytes + delivered, bytes + sizeof bytes, 0);
  IByteChunk flagChunk;
  flagChunk.PutBytes(bytes, sizeof bytes);
  flagChunk.Get(&flag, 0);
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
    // A stream that takes less than all is the host's to report; the state is written either way.
    state->write(chunk.GetData(), chunk.Size(), nullptr);
    state->write(flag.GetData(), flag.Size(), nullptr);
    return kResultOk;
  });
}

tresult IPlugVST3::setState(IBStream* state)
{
  if (state == nullptr)
    return kInvalidArgument;
  return Vst3NoThrow([&] {
    IByteChunk chunk;
    if (!ReadStream(*state, chunk))
      return kOutOfMemory;
    const int position = ReadStateChunk(chunk, 0);
    // From here on the values, the reset pass and the editor size have taken effect,
    // whatever the flag holds.
    int32 flag = 0;
    if (!ReadBypassFlag(*state, position, flag))
      return kResultFalse;
    const double bypass = std::clamp(static_cast<double>(flag), 0.0, 1.0);
    UpdateParameterObjects(*this, parameters, bypass);
    SetHostBypass(bypass > 0.5);
    PushParamValuesToEditor();
    return kResultOk;
  });
}

} // namespace iplug
