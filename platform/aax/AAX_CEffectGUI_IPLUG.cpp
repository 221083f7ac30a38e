/*
 * Shows the effect's editor inside the host's view container and passes the host's event and timer
 * calls on to it while the view is open. Initialize must come first: it binds the effect and takes
 * a reference on it, and SetViewContainer refuses to do anything without one. Each new container
 * closes the current view before opening another, and a null container just leaves it closed.
 * mViewOpen is the shared state that decides whether CloseView, the event calls and the timer
 * reach the effect at all.
 */
#include "platform/aax/AAX_CEffectGUI_IPLUG.h"

#include <cstdint>

#include "platform/aax/IPlugAAX.h"

// The view is closed while mPlug is still held, because CloseView calls into it; the reference is
// dropped only after that.
AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG()
{
  CloseView();
  if (mPlug)
    mPlug->Release();
}

AAX_Result AAX_CEffectGUI_IPLUG::Initialize(TavrelAaxEffectParameters* effect)
{
  // FromHostHandle gives null for a handle from another module's table, and the cast gives null
  // for an effect that is not an IPlugAAX.
  auto* plug = dynamic_cast<iplug::IPlugAAX*>(AAX_CEffectParameters::FromHostHandle(effect));
  if (!plug)
    return AAX_ERROR_NULL_OBJECT;
  // The new effect is referenced before the old one is released, so initialising again with the
  // same effect never drops its count to zero in between.
  plug->AddRef();
  CloseView();
  if (mPlug)
    mPlug->Release();
  mPlug = plug;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI_IPLUG::SetViewContainer(const TavrelAaxViewContainer* container)
{
  if (!mPlug)
    return AAX_ERROR_NULL_OBJECT;
  CloseView();
  if (!container)
    return AAX_SUCCESS;
  // Containers below version 2 are refused even when the version check would otherwise accept
  // them.
  if (container->apiVersion < TAVREL_AAX_API_VERSION_2 || !TAVREL_AAX_TAKES_API_VERSION(container->apiVersion))
    return AAX_ERROR_INCOMPATIBLE_VERSION;
  return OpenView(*container);
}

AAX_Result AAX_CEffectGUI_IPLUG::OpenView(const TavrelAaxViewContainer& container)
{
  void* parent = nullptr;
  // Only an X11 container with a non-zero native view gives a parent window. A NULL container
  // opens the editor with no parent, and any other type is refused.
  if (container.type == AAX_eViewContainer_Type_X11Window && container.nativeView != 0)
    parent = reinterpret_cast<void*>(static_cast<uintptr_t>(container.nativeView));
  else if (container.type != AAX_eViewContainer_Type_NULL)
    return AAX_ERROR_NULL_OBJECT;
  if (!mPlug->HasUI())
    return AAX_ERROR_NULL_OBJECT;

  // Before the window opens, so that the container hears of the first size.
  mPlug->SetViewContainer(&container);
  void* window = mPlug->OpenWindow(parent);
  // A missing window counts as failure only when a parent was given; with no parent, having a UI
  // is enough.
  mViewOpen = mPlug->GetUI() != nullptr && (window != nullptr || !parent);
  if (!mViewOpen)
  {
    mPlug->CloseWindow();
    mPlug->SetViewContainer(nullptr);
    return AAX_ERROR_NULL_OBJECT;
  }
  return AAX_SUCCESS;
}

void AAX_CEffectGUI_IPLUG::CloseView()
{
  if (!mViewOpen)
    return;
  mViewOpen = false;
  mPlug->CloseWindow();
  mPlug->SetViewContainer(nullptr);
}

AAX_Result AAX_CEffectGUI_IPLUG::GetViewSize(int32_t& width, int32_t& height) const
{
  if (!mPlug)
    return AAX_ERROR_NULL_OBJECT;
  int w = 0, h = 0;
  mPlug->GetEditorViewSize(w, h);
  width = w;
  height = h;
  return AAX_SUCCESS;
}

// -1 while no view is open, so the host has no descriptor to watch.
int32_t AAX_CEffectGUI_IPLUG::GetEventDescriptor() const { return mViewOpen ? mPlug->GetEditorEventFd() : -1; }

void AAX_CEffectGUI_IPLUG::ProcessEvents()
{
  if (mViewOpen)
    mPlug->ProcessEditorEvents();
}

void AAX_CEffectGUI_IPLUG::TimerWakeup()
{
  if (mViewOpen)
    mPlug->OnEditorTimer();
}
