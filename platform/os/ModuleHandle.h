#pragma once

namespace iplug {

// Identifies one loaded library: the base address the loader mapped it at.
// Each plug-in library finds its own resources through it.
using ModuleHandle = const void*;

// The handle of the library that contains the given address.
ModuleHandle ModuleHandleOf(const void* addressInsideModule);

// The plug-in library's own handle, kept by its module entry. Hidden
// visibility gives every library its own copy.
void SetPluginModuleHandle(ModuleHandle handle);
ModuleHandle GetPluginModuleHandle();

} // namespace iplug
