#pragma once

#include "platform/vst3/Vst3Base.h"

// What the host provides: its context object and the per-block parameter and event data.

namespace Steinberg::Vst {

class IHostApplication : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);

  virtual tresult getName(String128 name) = 0;
  // For a host message or attribute list pass that interface's ID as both `cid` and `_iid`.
  virtual tresult createInstance(TUID cid, TUID _iid, void** obj) = 0;
};

class IPlugInterfaceSupport : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x4FB58B9E, 0x9EAA4E0F, 0xAB361C1C, 0xCCB56FEA);

  virtual tresult isPlugInterfaceSupported(const TUID _iid) = 0;
};

class IParamValueQueue : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

  virtual ParamID getParameterId() = 0;
  virtual int32 getPointCount() = 0;
  virtual tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
  virtual tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
};

class IParameterChanges : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);

  virtual int32 getParameterCount() = 0;
  // Borrowed: not addRef'd for the caller.
  virtual IParamValueQueue* getParameterData(int32 index) = 0;
  virtual IParamValueQueue* addParameterData(const ParamID& id, int32& index) = 0;
};

class IEventList : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);

  virtual int32 getEventCount() = 0;
  virtual tresult getEvent(int32 index, Event& e) = 0;
  virtual tresult addEvent(Event& e) = 0;
};

} // namespace Steinberg::Vst
