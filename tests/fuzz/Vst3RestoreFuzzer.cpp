// Feeds arbitrary saved states to the VST3 restore path, through a stream that
// may also fail, stop short or refuse to seek, as a host's project file may.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/vst3/Vst3Base.h"
#include "platform/vst3/Vst3Processor.h"
#include "plugin/InstanceCreation.h"
#include "tests/fuzz/ParametersInRange.h"

using namespace Steinberg;

namespace {

// In-memory IBStream over the fuzz bytes that misbehaves according to bit flags in the behaviour
// byte. Flag 1 fails reads once any seek has happened. Flag 2 fails from the fourth read on. Flag
// 4 caps each read at 7 bytes. Flag 8 reports the requested count as read. Flag 16 fails every
// seek.
class FuzzStream : public IBStream
{
public:
  FuzzStream(const uint8_t* data, size_t size, uint8_t behaviour)
    : mBytes(data, data + size), mBehaviour(behaviour)
  {
  }

  tresult queryInterface(const TUID, void** obj) override
  {
    *obj = nullptr;
    return kNoInterface;
  }
  // Reference counting is a no-op returning 1, so nothing ever deletes the stream; it lives on the
  // fuzz call's stack.
  uint32 addRef() override { return 1; }
  uint32 release() override { return 1; }

  tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    ++mReads;
    if ((mBehaviour & 1) && mSeeked)
      return kResultFalse;
    if ((mBehaviour & 2) && mReads > 3)
      return kResultFalse;
    // Position stays within [0, size] because seek clamps it and read only advances by what it
    // copied. Example: with 10 bytes at position 8 and 5 asked, n is 2; a negative request gives
    // 0.
    int64 available = static_cast<int64>(mBytes.size()) - mPosition;
    int32 n = static_cast<int32>(std::clamp<int64>(available, 0, std::max(numBytes, 0)));
    if (mBehaviour & 4)
      n = std::min(n, 7);
    if (n > 0)
      std::memcpy(buffer, mBytes.data() + mPosition, static_cast<size_t>(n));
    mPosition += n;
    if (numBytesRead)
      *numBytesRead = (mBehaviour & 8) ? numBytes : n;
    return kResultOk;
  }
  tresult write(void*, int32, int32*) override { return kResultFalse; }
  tresult seek(int64 pos, int32 mode, int64* result) override
  {
    mSeeked = true;
    if (mBehaviour & 16)
      return kResultFalse;
    if (mode == kIBSeekSet)
      mPosition = pos;
    else if (mode == kIBSeekCur)
      mPosition += pos;
    else
      mPosition = static_cast<int64>(mBytes.size()) + pos;
    // Clamping keeps the next memcpy inside the buffer. Example: kIBSeekEnd with -20 on 10 bytes
    // lands at 0, and kIBSeekSet to 100 lands at 10.
    mPosition = std::clamp<int64>(mPosition, 0, static_cast<int64>(mBytes.size()));
    if (result)
      *result = mPosition;
    return kResultOk;
  }
  tresult tell(int64* pos) override
  {
    if (pos)
      *pos = mPosition;
    return kResultOk;
  }

private:
  std::vector<uint8_t> mBytes;
  uint8_t mBehaviour;
  int64 mPosition = 0;
  int mReads = 0;
  bool mSeeked = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The guard is needed because data[0] is read as the behaviour byte below.
  if (size == 0)
    return 0;
  // The instance is static, so each restore starts from whatever state the previous input left.
  static Tavrel* plugin = CreateTavrelUnderCreationLock(iplug::InstanceInfo{});
  FuzzStream stream(data + 1, size - 1, data[0]);
  static_cast<Vst::IComponent*>(plugin)->setState(&stream);

  // Whatever was restored must leave a working instance.
  double left[64] = {}, right[64] = {};
  double* channels[2] = {left, right};
  // One 64-sample stereo block is processed in place, with the same buffers as input and output.
  plugin->ProcessHostBlock(channels, 2, channels, 2, 64);
  TrapUnlessParametersInRange(*plugin);
  return 0;
}
