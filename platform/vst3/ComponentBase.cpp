/*
 * Holds the two references a component keeps: the host context from initialize and the peer from
 * connect. Each is taken with addRef and let go through ReleaseHeld in terminate, in disconnect or
 * in the destructor, whichever comes first.
 */
#include "platform/vst3/ComponentBase.h"

namespace Steinberg::Vst {

namespace {

template <class Interface>
void ReleaseHeld(Interface*& held)
{
  // Nulling after the release makes a second call do nothing, as when terminate is followed by the
  // destructor.
  if (held != nullptr)
    held->release();
  held = nullptr;
}

} // namespace

ComponentBase::~ComponentBase()
{
  ReleaseHeld(mPeer);
  ReleaseHeld(mHostContext);
}

tresult ComponentBase::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (Vst3QueryAs<IPluginBase>(_iid, obj, this) || Vst3QueryAs<IConnectionPoint>(_iid, obj, this))
    return kResultOk;
  return FObject::queryInterface(_iid, obj);
}

tresult ComponentBase::initialize(FUnknown* context)
{
  if (mInitialized)
    return kResultFalse;
  if (context != nullptr)
    context->addRef();
  mHostContext = context;
  mInitialized = true;
  return kResultOk;
}

tresult ComponentBase::terminate()
{
  ReleaseHeld(mPeer);
  ReleaseHeld(mHostContext);
  mInitialized = false;
  return kResultOk;
}

tresult ComponentBase::connect(IConnectionPoint* other)
{
  if (other == nullptr)
    return kInvalidArgument;
  // Only one peer at a time; another connect is refused until disconnect clears the first.
  if (mPeer != nullptr)
    return kResultFalse;
  other->addRef();
  mPeer = other;
  return kResultOk;
}

tresult ComponentBase::disconnect(IConnectionPoint* other)
{
  // Disconnecting from anything but the held peer is refused and keeps that peer.
  if (other == nullptr || other != mPeer)
    return kResultFalse;
  ReleaseHeld(mPeer);
  return kResultOk;
}

tresult ComponentBase::notify(IMessage* message)
{
  return message == nullptr ? kInvalidArgument : kResultFalse;
}

} // namespace Steinberg::Vst
