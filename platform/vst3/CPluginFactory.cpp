/*
 * Implements the module's plug-in factory. Classes are registered with an info record and a
 * creation function, and the host reads that list by index and asks for new instances by class ID.
 * Each record is stored together with a UTF-16 copy made at registration, so the Unicode query
 * only copies it out. One module-wide factory pointer sits in an atomic without a reference of its
 * own. A process-wide lock, taken both by PluginFactoryCreationScope and by the destructor, keeps
 * the creation of a factory and the clearing of that pointer from overlapping.
 */
#include "platform/vst3/CPluginFactory.h"

#include <cstring>
#include <new>

#include "platform/vst3/Vst3Strings.h"

namespace Steinberg {

namespace {

// Holds no reference, and is cleared by a destructor only while it still names that factory.
std::atomic<CPluginFactory*> gModuleFactory{nullptr};

iplug::CriticalSection& FactoryCreationLock()
{
  // A function-local static, so the lock is constructed on first use whatever the order of static
  // initialisation.
  static iplug::CriticalSection lock;
  return lock;
}

// An 8-bit field need not end in a zero when its text fills it.
template <size_t N>
void Widen(const char8 (&text)[N], char16 (&wide)[N])
{
  // The extra zero byte ends the text even when the N-byte field is full, and the conversion
  // writes at most N UTF-16 units.
  char8 terminated[N + 1] = {};
  std::memcpy(terminated, text, N);
  Vst3Utf8ToUtf16(terminated, wide, static_cast<int32>(N));
}

PClassInfoW UnicodeCopy(const PClassInfo2& info)
{
  PClassInfoW wide;
  // Zeroing first leaves every byte that the copies below do not write at zero.
  std::memset(&wide, 0, sizeof wide);
  std::memcpy(wide.cid, info.cid, sizeof wide.cid);
  wide.cardinality = info.cardinality;
  std::memcpy(wide.category, info.category, sizeof wide.category);
  Widen(info.name, wide.name);
  wide.classFlags = info.classFlags;
  std::memcpy(wide.subCategories, info.subCategories, sizeof wide.subCategories);
  Widen(info.vendor, wide.vendor);
  Widen(info.version, wide.version);
  Widen(info.sdkVersion, wide.sdkVersion);
  return wide;
}

} // namespace

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : mFactoryInfo(info) {}

CPluginFactory::~CPluginFactory()
{
  iplug::CriticalSectionScope scope(FactoryCreationLock());
  // A compare-exchange, so a dying factory never clears a pointer that already names a newer one.
  CPluginFactory* expected = this;
  gModuleFactory.compare_exchange_strong(expected, nullptr);
}

bool CPluginFactory::registerClass(const PClassInfo2& info, Vst3CreateFunction createFunction, void* context)
{
  try
  {
    // Capacity grows in steps of kClassListGrowth inside the try, so the push_back below never has
    // to reallocate; a failed growth returns false with the list unchanged.
    if (mClasses.size() == mClasses.capacity())
      mClasses.reserve(mClasses.capacity() + kClassListGrowth);
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
  mClasses.push_back(ClassEntry{info, UnicodeCopy(info), createFunction, context});
  return true;
}

bool CPluginFactory::tryAddRef()
{
  return mRefCount.AddUnlessZero();
}

tresult CPluginFactory::queryInterface(const TUID _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  // Tried from the base interface upward; the first match hands out that subobject with a
  // reference added for the caller.
  if (Vst3QueryAs<FUnknown>(_iid, obj, this) || Vst3QueryAs<IPluginFactory>(_iid, obj, this) ||
      Vst3QueryAs<IPluginFactory2>(_iid, obj, this) || Vst3QueryAs<IPluginFactory3>(_iid, obj, this))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

uint32 CPluginFactory::addRef()
{
  return mRefCount.Add();
}

uint32 CPluginFactory::release()
{
  const uint32 count = mRefCount.Drop();
  if (count == 0)
    delete this;
  return count;
}

tresult CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
  if (info == nullptr)
    return kInvalidArgument;
  *info = mFactoryInfo;
  return kResultOk;
}

int32 CPluginFactory::countClasses()
{
  return static_cast<int32>(mClasses.size());
}

const CPluginFactory::ClassEntry* CPluginFactory::classAt(int32 index) const
{
  // Every by-index query goes through here; an index outside 0..count-1 gives null, which the
  // callers turn into kInvalidArgument.
  if (index < 0 || index >= static_cast<int32>(mClasses.size()))
    return nullptr;
  return &mClasses[static_cast<size_t>(index)];
}

tresult CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
  const ClassEntry* entry = classAt(index);
  if (info == nullptr || entry == nullptr)
    return kInvalidArgument;
  // The older record takes only the fields it shares with PClassInfo2.
  std::memcpy(info->cid, entry->info.cid, sizeof info->cid);
  info->cardinality = entry->info.cardinality;
  std::memcpy(info->category, entry->info.category, sizeof info->category);
  std::memcpy(info->name, entry->info.name, sizeof info->name);
  return kResultOk;
}

tresult CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
  const ClassEntry* entry = classAt(index);
  if (info == nullptr || entry == nullptr)
    return kInvalidArgument;
  *info = entry->info;
  return kResultOk;
}

tresult CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
  const ClassEntry* entry = classAt(index);
  if (info == nullptr || entry == nullptr)
    return kInvalidArgument;
  *info = entry->unicodeInfo;
  return kResultOk;
}

tresult CPluginFactory::createInstance(FIDString cid, FIDString _iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  *obj = nullptr;
  for (const ClassEntry& entry : mClasses)
  {
    // Only the first class whose ID matches is tried.
    if (!Vst3IidEquals(cid, entry.info.cid))
      continue;
    FUnknown* instance = entry.createFunction != nullptr ? entry.createFunction(entry.context) : nullptr;
    if (instance == nullptr)
      return kNoInterface;
    const tresult result = instance->queryInterface(_iid, obj);
    // Drops the creation's own reference once queryInterface has added the caller's; when the
    // query fails, this was the object's only reference.
    instance->release();
    if (result == kResultOk)
      return kResultOk;
    *obj = nullptr;
    return kNoInterface;
  }
  return kNoInterface;
}

tresult CPluginFactory::setHostContext(FUnknown*)
{
  return kNotImplemented;
}

PluginFactoryCreationScope::PluginFactoryCreationScope()
{
  // Blocks until no other creation scope or factory destructor holds the lock.
  FactoryCreationLock().Enter();
}

PluginFactoryCreationScope::~PluginFactoryCreationScope()
{
  FactoryCreationLock().Leave();
}

CPluginFactory* AddRefModuleFactory()
{
  CPluginFactory* factory = gModuleFactory.load();
  // tryAddRef refuses a factory whose count has already reached zero, so the caller gets null and
  // makes a fresh factory.
  return factory != nullptr && factory->tryAddRef() ? factory : nullptr;
}

void SetModuleFactory(CPluginFactory* factory)
{
  gModuleFactory.store(factory);
}

bool AddFactoryClass(const PClassInfo2& info, Vst3CreateFunction createFunction)
{
  CPluginFactory* factory = gModuleFactory.load();
  // Uses the pointer without adding a reference.
  return factory != nullptr && factory->registerClass(info, createFunction);
}

} // namespace Steinberg
