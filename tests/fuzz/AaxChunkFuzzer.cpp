// Feeds arbitrary chunks, with any stated size, to the AAX chunk restore.

#include <cstdint>
#include <cstring>
#include <vector>

#include "plugin/InstanceCreation.h"
#include "tests/fuzz/ParametersInRange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size < 4)
    return 0;
  static Tavrel* plugin = CreateTavrelUnderCreationLock(iplug::InstanceInfo{});

  // The first four bytes are the size the host states; the rest is what it holds.
  int32_t statedSize;
  std::memcpy(&statedSize, data, sizeof statedSize);
  std::vector<unsigned char> bytes(data + 4, data + size);
  TavrelAaxChunk chunk{AaxFourCharCode("Tvr1"), statedSize, static_cast<int32_t>(bytes.size()), bytes.data()};
  plugin->SetChunk(chunk.chunkId, &chunk);

  TrapUnlessParametersInRange(*plugin);
  return 0;
}
