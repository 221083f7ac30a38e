#pragma once

#include <atomic>
#include <vector>

#include "platform/os/CriticalSection.h"
#include "platform/vst3/FObject.h"

namespace Steinberg {

// Makes one new object of a class. The result carries the one reference its construction
// gave it; null when it could not be made.
using Vst3CreateFunction = FUnknown* (*)(void* context);

// What a module offers a host: the maker's record and a list of classes, each with the
// function that makes its objects.
class CPluginFactory : public IPluginFactory3
{
public:
  explicit CPluginFactory(const PFactoryInfo& info);
  CPluginFactory(const CPluginFactory&) = delete;
  CPluginFactory& operator=(const CPluginFactory&) = delete;
  // Clears the module's factory pointer if it still points here.
  virtual ~CPluginFactory();

  // Keeps a copy of the record and a Unicode copy of it. False, with nothing registered, when
  // the class list cannot grow.
  bool registerClass(const PClassInfo2& info, Vst3CreateFunction createFunction, void* context = nullptr);
  // Adds a reference unless the last one is already gone and the factory on its way out.
  bool tryAddRef();

  tresult queryInterface(const TUID _iid, void** obj) override;
  uint32 addRef() override;
  uint32 release() override;

  tresult getFactoryInfo(PFactoryInfo* info) override;
  int32 countClasses() override;
  tresult getClassInfo(int32 index, PClassInfo* info) override;
  // A class ID that matches no class, a creation that fails and an interface the new object
  // does not offer all give kNoInterface and null.
  tresult createInstance(FIDString cid, FIDString _iid, void** obj) override;
  tresult getClassInfo2(int32 index, PClassInfo2* info) override;
  tresult getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  // Nothing of the host's context is needed.
  tresult setHostContext(FUnknown* context) override;

private:
  struct ClassEntry
  {
    PClassInfo2 info;
    PClassInfoW unicodeInfo;
    Vst3CreateFunction createFunction;
    void* context;
  };
  static constexpr size_t kClassListGrowth = 10;

  const ClassEntry* classAt(int32 index) const;

  PFactoryInfo mFactoryInfo;
  std::vector<ClassEntry> mClasses;
  Vst3RefCount mRefCount;
};

// The module's one factory. Its pointer holds no reference of its own. Making a factory and
// destroying one both hold this scope, so two first calls at once make one factory, and a call
// that meets a factory in its last release makes a fresh one instead of reviving it.
class PluginFactoryCreationScope
{
public:
  PluginFactoryCreationScope();
  ~PluginFactoryCreationScope();
  PluginFactoryCreationScope(const PluginFactoryCreationScope&) = delete;
  PluginFactoryCreationScope& operator=(const PluginFactoryCreationScope&) = delete;
};

// Within a PluginFactoryCreationScope: the module's factory with a reference added for the
// caller, or null when there is none.
CPluginFactory* AddRefModuleFactory();
void SetModuleFactory(CPluginFactory* factory);
// Registers a class with the module's factory; false when there is none or its list is full.
bool AddFactoryClass(const PClassInfo2& info, Vst3CreateFunction createFunction);

} // namespace Steinberg
