/*
 * Opens a plugin bundle's shared library and binds its seven ACF entry points to typed function
 * pointers. Construction fails as a whole if the library or any entry point is missing.
 */
#include "tools/host/AaxBundle.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace aaxhost {

namespace {

template <typename Function>
void Resolve(void* library, const char* name, Function& function)
{
  // dlsym returns null for a symbol that is not exported, and the check below turns that into an
  // exception naming it.
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (!function)
    throw std::runtime_error(std::string("the bundle does not export ") + name);
}

} // namespace

std::string AaxBundle::LibraryPath(const std::string& bundlePath)
{
  const std::filesystem::path bundle(bundlePath);
  const std::string name = bundle.stem().string();
  // For example, "/x/Tavrel.aaxplugin" maps to
  // "/x/Tavrel.aaxplugin/Contents/x86_64-linux/Tavrel.so", because stem drops the extension.
  return (bundle / "Contents" / "x86_64-linux" / (name + ".so")).string();
}

AaxBundle::AaxBundle(const std::string& bundlePath)
{
  const std::string path = LibraryPath(bundlePath);
  // RTLD_NOW resolves every symbol at load time, so unresolved dependencies fail here rather than
  // at a later call.
  mLibrary = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mLibrary)
    throw std::runtime_error("cannot load " + path + ": " + dlerror());
  try
  {
    Resolve(mLibrary, "ACFRegisterPlugin", mRegisterPlugin);
    Resolve(mLibrary, "ACFRegisterComponent", mRegisterComponent);
    Resolve(mLibrary, "ACFGetClassFactory", mGetClassFactory);
    Resolve(mLibrary, "ACFCanUnloadNow", mCanUnloadNow);
    Resolve(mLibrary, "ACFStartup", mStartup);
    Resolve(mLibrary, "ACFShutdown", mShutdown);
    Resolve(mLibrary, "ACFGetSDKVersion", mGetSDKVersion);
  }
  catch (...)
  {
    // The destructor does not run when the constructor throws, so the library is closed here
    // before rethrowing.
    dlclose(mLibrary);
    throw;
  }
}

AaxBundle::~AaxBundle() { dlclose(mLibrary); }

} // namespace aaxhost
