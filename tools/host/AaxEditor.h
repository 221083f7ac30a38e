#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "tools/host/AaxEffect.h"

namespace aaxhost {

// An effect's editor as an AAX host opens it: the editor object made through
// the descriptor's creation callback (ID 1) and tied to the effect, a view
// container around the host's parent window, and the host's side of the run
// loop. Closes the view and releases the editor object when destroyed.
class AaxEditor
{
public:
  // Throws std::runtime_error when no editor object can be made or tied to the effect.
  AaxEditor(const RecordedDescriptor& descriptor, AaxEffect& effect);
  ~AaxEditor();
  AaxEditor(const AaxEditor&) = delete;
  AaxEditor& operator=(const AaxEditor&) = delete;

  TavrelAaxEffectGui* Handle() const { return mGui; }
  const TavrelAaxEffectGuiFunctions& Functions() const { return *mGui->functions; }

  // Opens the view as a child of an X11 window; window 0 opens it without one.
  AAX_Result Open(uint64_t parentWindow);
  AAX_Result Close();
  // The size getViewSize reports, in pixels.
  std::pair<int32_t, int32_t> ViewSize() const;
  // What the editor asked of the container, in order.
  const std::vector<std::pair<int32_t, int32_t>>& SizeRequests() const { return mSizeRequests; }

  // One turn of the run loop: the view's events if any are waiting within the
  // timeout, then the timer.
  void RunLoopOnce(int timeoutMilliseconds);

private:
  TavrelAaxEffectGui* mGui = nullptr;
  TavrelAaxViewContainer mContainer{};
  std::vector<std::pair<int32_t, int32_t>> mSizeRequests;
};

} // namespace aaxhost
