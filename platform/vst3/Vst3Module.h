#pragma once

#include "platform/vst3/Vst3Base.h"

// The C exports a Linux host looks up by name in <Name>.vst3/Contents/x86_64-linux/<Name>.so;
// it refuses the module if one of the first three is missing. Everything else is hidden.
// Order: dlopen, ModuleEntry(handle), GetPluginFactory(), ..., release the factory,
// ModuleExit(), dlclose.
extern "C" {

// Receives the handle dlopen returned; may come more than once, so only the first call
// initialises. False aborts loading.
__attribute__((visibility("default"))) bool ModuleEntry(void* sharedLibraryHandle);

// One call per ModuleEntry; clean up when the count returns to zero.
__attribute__((visibility("default"))) bool ModuleExit();

// The factory carries one reference for the caller; later calls return the same factory.
__attribute__((visibility("default"))) Steinberg::IPluginFactory* GetPluginFactory();

// The module entry and exit under the names other platforms' hosts call, without the handle.
// They share ModuleEntry's count of loads.
__attribute__((visibility("default"))) bool InitDll();
__attribute__((visibility("default"))) bool ExitDll();

}

namespace Steinberg {

// The exports as a host resolves them with dlsym.
using ModuleEntryFunction = bool (*)(void*);
using ModuleExitFunction = bool (*)();
using GetPluginFactoryFunction = IPluginFactory* (*)();
using InitDllFunction = bool (*)();
using ExitDllFunction = bool (*)();

} // namespace Steinberg
