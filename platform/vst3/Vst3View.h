#pragma once

#include "platform/vst3/Vst3Base.h"

// The editor view, the host frame around it, and the host's run loop on Linux (which has no
// process-wide UI event loop of its own).

namespace Steinberg {

// On Linux `parent` in IPlugView::attached is the X11 window ID itself, cast to a pointer.
inline constexpr char8 kPlatformTypeX11EmbedWindowID[] = "X11EmbedWindowID";

// Bits of `modifiers` in IPlugView::onKeyDown and onKeyUp.
inline constexpr int16 kShiftKey = 1 << 0;
inline constexpr int16 kAlternateKey = 1 << 1;
inline constexpr int16 kCommandKey = 1 << 2;
inline constexpr int16 kControlKey = 1 << 3;

// `keyCode` of IPlugView::onKeyDown and onKeyUp for keys without a character.
enum VirtualKeyCodes : int16
{
  KEY_BACK = 1,
  KEY_TAB,
  KEY_CLEAR,
  KEY_RETURN,
  KEY_PAUSE,
  KEY_ESCAPE,
  KEY_SPACE,
  KEY_NEXT,
  KEY_END,
  KEY_HOME,
  KEY_LEFT,
  KEY_UP,
  KEY_RIGHT,
  KEY_DOWN,
  KEY_PAGEUP,
  KEY_PAGEDOWN,
  KEY_SELECT,
  KEY_PRINT,
  KEY_ENTER,
  KEY_SNAPSHOT,
  KEY_INSERT,
  KEY_DELETE,
  KEY_HELP,
  KEY_NUMPAD0,
  KEY_NUMPAD1,
  KEY_NUMPAD2,
  KEY_NUMPAD3,
  KEY_NUMPAD4,
  KEY_NUMPAD5,
  KEY_NUMPAD6,
  KEY_NUMPAD7,
  KEY_NUMPAD8,
  KEY_NUMPAD9,
  KEY_MULTIPLY,
  KEY_ADD,
  KEY_SEPARATOR,
  KEY_SUBTRACT,
  KEY_DECIMAL,
  KEY_DIVIDE,
  KEY_F1,
  KEY_F2,
  KEY_F3,
  KEY_F4,
  KEY_F5,
  KEY_F6,
  KEY_F7,
  KEY_F8,
  KEY_F9,
  KEY_F10,
  KEY_F11,
  KEY_F12,
  KEY_NUMLOCK,
  KEY_SCROLL,
  KEY_SHIFT,
  KEY_CONTROL,
  KEY_ALT,
  KEY_EQUALS,
  KEY_CONTEXTMENU,
  KEY_MEDIA_PLAY,
  KEY_MEDIA_STOP,
  KEY_MEDIA_PREV,
  KEY_MEDIA_NEXT,
  KEY_VOLUME_UP,
  KEY_VOLUME_DOWN,
  KEY_F13,
  KEY_F14,
  KEY_F15,
  KEY_F16,
  KEY_F17,
  KEY_F18,
  KEY_F19,
  KEY_F20,
  KEY_F21,
  KEY_F22,
  KEY_F23,
  KEY_F24,
  KEY_SUPER,

  VKEY_FIRST_CODE = KEY_BACK,
  VKEY_LAST_CODE = KEY_SUPER,
  VKEY_FIRST_ASCII = 128
};

class IPlugFrame;

class IPlugView : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

  virtual tresult isPlatformTypeSupported(FIDString type) = 0;
  virtual tresult attached(void* parent, FIDString type) = 0;
  // The parent window is about to go: take our windows out of it before returning.
  virtual tresult removed() = 0;
  virtual tresult onWheel(float distance) = 0;
  // kResultTrue only for keys actually consumed.
  virtual tresult onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
  virtual tresult onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
  virtual tresult getSize(ViewRect* size) = 0;
  // The only place to resize the native window.
  virtual tresult onSize(ViewRect* newSize) = 0;
  virtual tresult onFocus(TBool state) = 0;
  virtual tresult setFrame(IPlugFrame* frame) = 0;
  virtual tresult canResize() = 0;
  // Adjusts `rect` in place to the nearest size allowed.
  virtual tresult checkSizeConstraint(ViewRect* rect) = 0;
};

class IPlugFrame : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

  // The host calls onSize from inside this call when the size changes.
  virtual tresult resizeView(IPlugView* view, ViewRect* newSize) = 0;
};

// Same object as IPlugView; optional.
class IPlugViewContentScaleSupport : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);

  using ScaleFactor = float;

  virtual tresult setContentScaleFactor(ScaleFactor factor) = 0;
};

namespace Linux {

class IEventHandler : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);

  virtual void onFDIsSet(FileDescriptor fd) = 0;
};

class ITimerHandler : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);

  virtual void onTimer() = 0;
};

// Asked for through the IPlugFrame, or through the factory's host context.
class IRunLoop : public FUnknown
{
public:
  static constexpr TUID iid = TAVREL_VST3_TUID(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);

  // The host calls handler->onFDIsSet(fd) from its UI loop whenever `fd` is readable.
  virtual tresult registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
  virtual tresult unregisterEventHandler(IEventHandler* handler) = 0;
  // Repeats every `milliseconds` until unregistered; 0 is refused.
  virtual tresult registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
  virtual tresult unregisterTimer(ITimerHandler* handler) = 0;
};

} // namespace Linux
} // namespace Steinberg
