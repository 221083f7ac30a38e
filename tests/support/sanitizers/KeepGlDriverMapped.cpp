// Linked into the programs that open X windows with GL, in an AddressSanitizer tree only.
//
// Mesa's GL libraries keep process-long allocations that only their own globals point to. The
// leak check at exit names them by library, as lsan.supp does, but by then the bundle that drew
// has been unloaded and Mesa with it, so their frames read "<unknown module>" and no suppression
// can match them. Mapping the libraries once more, never to be unmapped, keeps their names.

#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepGlDriverMapped
{
  KeepGlDriverMapped()
  {
    for (const char* library : {"libglapi.so.0", "libGLX_mesa.so.0", "libEGL_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(library, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  }
};

const KeepGlDriverMapped kKeepGlDriverMapped;

} // namespace
