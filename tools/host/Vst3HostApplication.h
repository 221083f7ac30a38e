#pragma once

#include "platform/vst3/Vst3HostContext.h"
#include "tools/host/Vst3HostObject.h"

namespace vst3host {

// The context a plug-in is initialised with: the host's name, and no objects to lend.
class Vst3HostApplication final : public Vst3HostObject<Steinberg::Vst::IHostApplication>
{
public:
  static constexpr char kName[] = "tavrel-host";

  Steinberg::tresult getName(Steinberg::Vst::String128 name) override;
  Steinberg::tresult createInstance(Steinberg::TUID cid, Steinberg::TUID _iid, void** obj) override;
};

} // namespace vst3host
