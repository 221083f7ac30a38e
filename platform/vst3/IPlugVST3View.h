#pragma once

#include <atomic>
#include <mutex>

#include "platform/vst3/FObject.h"
#include "platform/vst3/IPlugVST3EditorThread.h"
#include "platform/vst3/IPlugVST3ViewSize.h"
#include "platform/vst3/Vst3View.h"

namespace iplug {

class IPlugVST3;

// The editor as a VST3 host sees it: an X11 child window of the host's, driven from the run loop
// of the host's frame. Holds a reference to the plug-in, so the plug-in outlives the view; the
// editor is open from attached() until removed() or the view's end.
//
// Sizes are physical pixels: the editor's size in points times its draw scale. The corner handle
// changes the draw scale and asks the host through the frame; the host's own resize arrives as
// onSize and becomes a draw scale.
class IPlugVST3View final : public Steinberg::FObject,
                            public Steinberg::IPlugView,
                            public Steinberg::IPlugViewContentScaleSupport,
                            public Steinberg::Linux::IEventHandler,
                            public Steinberg::Linux::ITimerHandler
{
public:
  // The frame timer: about sixty a second; the graphics object paces its own drawing.
  static constexpr Steinberg::Linux::TimerInterval kTimerMilliseconds = 1000 / 60;

  explicit IPlugVST3View(IPlugVST3& plug);
  ~IPlugVST3View() override;

  Steinberg::tresult queryInterface(const Steinberg::TUID _iid, void** obj) override;
  Steinberg::uint32 addRef() override { return FObject::addRef(); }
  Steinberg::uint32 release() override { return FObject::release(); }

  Steinberg::tresult isPlatformTypeSupported(Steinberg::FIDString type) override;
  // Refused while another view of the same plug-in has the editor.
  Steinberg::tresult attached(void* parent, Steinberg::FIDString type) override;
  Steinberg::tresult removed() override;
  // Keys and the wheel reach the editor through its own window, not through the host.
  Steinberg::tresult onWheel(float distance) override;
  Steinberg::tresult onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override;
  Steinberg::tresult onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers) override;
  // While attached, the size the host last agreed to; before, the size the editor will open at.
  Steinberg::tresult getSize(Steinberg::ViewRect* size) override;
  Steinberg::tresult onSize(Steinberg::ViewRect* newSize) override;
  Steinberg::tresult onFocus(Steinberg::TBool state) override;
  Steinberg::tresult setFrame(Steinberg::IPlugFrame* frame) override;
  Steinberg::tresult canResize() override;
  Steinberg::tresult checkSizeConstraint(Steinberg::ViewRect* rect) override;

  // The screen's scale: it picks the scale of an editor opened without a remembered one, and a
  // change of it while the editor is open moves the draw scale by the same ratio.
  Steinberg::tresult setContentScaleFactor(ScaleFactor factor) override;

  void onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;
  void onTimer() override;

  // From the plug-in, on the editor's thread, each time the editor's size changes.
  void OnEditorResized(int width, int height, float scale);

private:
  bool OpenEditor(void* parent);
  void CloseEditor();
  // Asks the host to give the view the size; a refusal takes the editor back to the host's size.
  void RequestHostSize(const Steinberg::ViewRect& wanted);
  bool RegisterWithRunLoop();
  void UnregisterFromRunLoop();
  Steinberg::Linux::IRunLoop* FindRunLoop() const;
  // The editor's size in points and its scale: the open editor's, or the one it will open at.
  IPlugVST3ViewSize CurrentSize(float& scale) const;
  void SetAgreedSize(const Steinberg::ViewRect& rect, float scale);

  IPlugVST3& mPlug;
  // Borrowed: the host clears it before it goes.
  std::atomic<Steinberg::IPlugFrame*> mFrame{nullptr};
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  bool mEventHandlerRegistered = false;
  bool mTimerRegistered = false;
  // Without a run loop from the host, the editor lives on a thread of its own.
  IPlugVST3EditorThread mEditorThread;

  bool mAttached = false;
  bool mOpening = false;
  std::atomic<bool> mInHostResize{false};
  // Set by the host's thread, read by the editor's as it opens.
  std::atomic<float> mContentScale{1.0f};

  // The size the host has agreed to and its draw scale. Read and written by the host's thread
  // and by the editor's, which differ only without the host's run loop.
  mutable std::mutex mSizeMutex;
  Steinberg::ViewRect mAgreedSize{};
  float mAgreedScale = 1.0f;
};

} // namespace iplug
