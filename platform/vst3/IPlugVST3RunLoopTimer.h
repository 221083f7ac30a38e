#pragma once

#include <atomic>
#include <functional>

#include "platform/vst3/FObject.h"
#include "platform/vst3/Vst3View.h"

namespace iplug {

// A repeating timer on a host's run loop, which calls back on the host's own thread. The host
// may hold references to it; once disconnected it calls nothing, however long it lives.
class IPlugVST3RunLoopTimer final : public Steinberg::FObject, public Steinberg::Linux::ITimerHandler
{
public:
  explicit IPlugVST3RunLoopTimer(std::function<void()> tick) : mTick(std::move(tick)) {}

  Steinberg::tresult queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 addRef() override { return FObject::addRef(); }
  Steinberg::uint32 release() override { return FObject::release(); }

  void onTimer() override;
  void Disconnect() { mConnected.store(false, std::memory_order_release); }

private:
  std::function<void()> mTick;
  std::atomic<bool> mConnected{true};
};

} // namespace iplug
