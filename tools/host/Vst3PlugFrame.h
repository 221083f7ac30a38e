#pragma once

#include <functional>
#include <vector>

#include "platform/vst3/Vst3View.h"
#include "tools/host/Vst3HostObject.h"
#include "tools/host/Vst3RunLoop.h"

namespace vst3host {

// The host's frame around a plug-in's view. A resize request resizes the host's window and, when
// the size changes, tells the view through onSize within the same call. The run loop is asked
// for through the frame, as Linux hosts lend it; a frame made without one lends none. Every
// request is recorded.
class Vst3PlugFrame final : public Vst3HostObject<Steinberg::IPlugFrame>
{
public:
  // `resizeWindow` gives the host's window the size; false refuses the request.
  Vst3PlugFrame(Vst3RunLoop* runLoop, std::function<bool(const Steinberg::ViewRect&)> resizeWindow);

  Steinberg::tresult queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::tresult resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

  // The size the view has now, as the host last learnt or gave it.
  void SetViewSize(const Steinberg::ViewRect& size) { mViewSize = size; }
  const Steinberg::ViewRect& ViewSize() const { return mViewSize; }
  const std::vector<Steinberg::ViewRect>& Requests() const { return mRequests; }

private:
  Vst3RunLoop* mRunLoop;
  std::function<bool(const Steinberg::ViewRect&)> mResizeWindow;
  Steinberg::ViewRect mViewSize{};
  std::vector<Steinberg::ViewRect> mRequests;
};

} // namespace vst3host
