#pragma once

#include "platform/vst3/FObject.h"
#include "platform/vst3/Vst3Processor.h"

namespace Steinberg::Vst {

// What every part of a plug-in shares: the host context it was initialised with and the peer
// it may be connected to. Both are held with a reference of our own until terminate.
class ComponentBase : public FObject, public IPluginBase, public IConnectionPoint
{
public:
  ComponentBase() = default;
  ~ComponentBase() override;

  tresult queryInterface(const TUID _iid, void** obj) override;
  uint32 addRef() override { return FObject::addRef(); }
  uint32 release() override { return FObject::release(); }

  // A second initialize before terminate is refused.
  tresult initialize(FUnknown* context) override;
  tresult terminate() override;

  tresult connect(IConnectionPoint* other) override;
  tresult disconnect(IConnectionPoint* other) override;
  // No message is understood.
  tresult notify(IMessage* message) override;

  bool IsInitialized() const { return mInitialized; }
  FUnknown* GetHostContext() const { return mHostContext; }

private:
  bool mInitialized = false;
  FUnknown* mHostContext = nullptr;
  IConnectionPoint* mPeer = nullptr;
};

} // namespace Steinberg::Vst
