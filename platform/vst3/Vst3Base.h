#pragma once

#include "platform/vst3/Vst3Iid.h"
#include "platform/vst3/Vst3Structures.h"
#include "platform/vst3/Vst3Types.h"

// Interfaces are pure virtual tables: the declaration order of the methods is the vtable slot
// order hosts call through, so it must never change. They have no destructor slot: objects go
// only through release(), and -Wall flags a delete through an interface pointer.

namespace Steinberg {

class FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

  // On success stores an addRef'd pointer to the subobject of `_iid` and returns kResultOk;
  // otherwise stores null and returns kNoInterface.
  virtual tresult queryInterface(const TUID _iid, void** obj) = 0;
  virtual uint32 addRef() = 0;
  virtual uint32 release() = 0;
};

class IPluginBase : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

  virtual tresult initialize(FUnknown* context) = 0;
  virtual tresult terminate() = 0;
};

class IPluginFactory : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

  virtual tresult getFactoryInfo(PFactoryInfo* info) = 0;
  virtual int32 countClasses() = 0;
  virtual tresult getClassInfo(int32 index, PClassInfo* info) = 0;
  // `cid` and `_iid` each point to 16 ID bytes.
  virtual tresult createInstance(FIDString cid, FIDString _iid, void** obj) = 0;
};

class IPluginFactory2 : public IPluginFactory
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

  virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;
};

class IPluginFactory3 : public IPluginFactory2
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

  virtual tresult getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
  // On Linux the context can be asked for Linux::IRunLoop.
  virtual tresult setHostContext(FUnknown* context) = 0;
};

class IBStream : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);

  static constexpr int32 kIBSeekSet = 0;
  static constexpr int32 kIBSeekCur = 1;
  static constexpr int32 kIBSeekEnd = 2;

  virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead = nullptr) = 0;
  virtual tresult write(void* buffer, int32 numBytes, int32* numBytesWritten = nullptr) = 0;
  virtual tresult seek(int64 pos, int32 mode, int64* result = nullptr) = 0;
  virtual tresult tell(int64* pos) = 0;
};

// Same object as IBStream, where the host offers it.
class ISizeableStream : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F);

  virtual tresult getStreamSize(int64& size) = 0;
  virtual tresult setStreamSize(int64 size) = 0;
};

} // namespace Steinberg
