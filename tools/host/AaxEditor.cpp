/*
 * Wraps an effect's editor object. The constructor makes the object through the descriptor's
 * callback and ties it to the effect. After that, Open hands it a container, RunLoopOnce is called
 * for each turn of the loop, and Close or destruction detaches it. The container's setViewSize
 * callback reaches this object through its context pointer and only records each requested size.
 */
#include "tools/host/AaxEditor.h"

#include <poll.h>

#include <stdexcept>

namespace aaxhost {

AaxEditor::AaxEditor(const RecordedDescriptor& descriptor, AaxEffect& effect)
{
  const RecordedCreationCallback* create = descriptor.CreationCallback(AAX_eProcPtrID_Create_EffectGUI);
  if (!create)
    throw std::runtime_error("the descriptor has no editor callback");
  mGui = static_cast<TavrelAaxEffectGui*>(create->Create());
  if (!mGui)
    throw std::runtime_error("the creation callback made no editor object");
  // An editor whose apiVersion is below version 2 is rejected before initialize is called. On
  // either failure the object is released here, because the destructor will not run.
  if (Functions().apiVersion < TAVREL_AAX_API_VERSION_2 || Functions().initialize(mGui, effect.Handle()) != AAX_SUCCESS)
  {
    Functions().release(mGui);
    throw std::runtime_error("the editor object cannot show the effect");
  }
  mContainer.apiVersion = TAVREL_AAX_API_VERSION;
  // The container keeps this pointer. Copying is deleted and no move is declared, so the object
  // keeps its address while the view holds it.
  mContainer.context = this;
  mContainer.setViewSize = [](void* context, int32_t width, int32_t height) {
    static_cast<AaxEditor*>(context)->mSizeRequests.emplace_back(width, height);
    return static_cast<AAX_Result>(AAX_SUCCESS);
  };
}

AaxEditor::~AaxEditor()
{
  Close();
  Functions().release(mGui);
}

AAX_Result AaxEditor::Open(uint64_t parentWindow)
{
  mContainer.type = parentWindow != 0 ? AAX_eViewContainer_Type_X11Window : AAX_eViewContainer_Type_NULL;
  mContainer.nativeView = parentWindow;
  return Functions().setViewContainer(mGui, &mContainer);
}

AAX_Result AaxEditor::Close() { return Functions().setViewContainer(mGui, nullptr); }

std::pair<int32_t, int32_t> AaxEditor::ViewSize() const
{
  // Either dimension keeps -1 if the editor leaves it unset; the call's result is ignored.
  int32_t width = -1, height = -1;
  Functions().getViewSize(mGui, &width, &height);
  return {width, height};
}

void AaxEditor::RunLoopOnce(int timeoutMilliseconds)
{
  int32_t fd = -1;
  Functions().getEventDescriptor(mGui, &fd);
  // Without an event descriptor the turn does not wait at all. The timer is driven on every turn
  // either way.
  if (fd >= 0)
  {
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, timeoutMilliseconds) > 0)
      Functions().processEvents(mGui);
  }
  Functions().timerWakeup(mGui);
}

} // namespace aaxhost
