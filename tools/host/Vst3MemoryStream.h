#pragma once

#include <vector>

#include "tools/host/Vst3HostObject.h"

namespace vst3host {

// A stream over bytes in memory, as a host hands one to getState and setState. A read at the
// end succeeds with no bytes; a position past the end reads nothing, and a write there fills
// the gap with zeros. Tests derive from it to make a stream misbehave.
class Vst3MemoryStream : public Vst3HostObject<Steinberg::IBStream>
{
public:
  Vst3MemoryStream() = default;
  explicit Vst3MemoryStream(std::vector<unsigned char> bytes) : mBytes(std::move(bytes)) {}

  Steinberg::tresult read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
  Steinberg::tresult write(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
  Steinberg::tresult seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
  Steinberg::tresult tell(Steinberg::int64* pos) override;

  const std::vector<unsigned char>& Bytes() const { return mBytes; }
  Steinberg::int64 Position() const { return mPosition; }
  void Rewind() { mPosition = 0; }

private:
  std::vector<unsigned char> mBytes;
  Steinberg::int64 mPosition = 0;
};

} // namespace vst3host
