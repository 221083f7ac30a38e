/*
 * Fills each pointer of both lists from the loader by its name, goes on past missing ones, and
 * returns true only when none came back null.
 */
#include "platform/graphics/GlFunctions.h"

namespace iplug {

bool GlFunctions::Load(GlProcLoader loader)
{
  bool complete = true;
// #name makes each listed name the string passed to the loader; the type argument of the second
// list goes unused here.
#define TAVREL_GL_LOAD(name, ...)                         \
  name = reinterpret_cast<decltype(name)>(loader(#name)); \
  complete = complete && name != nullptr;
  TAVREL_GL1_FUNCTIONS(TAVREL_GL_LOAD)
  TAVREL_GL2_FUNCTIONS(TAVREL_GL_LOAD)
#undef TAVREL_GL_LOAD
  return complete;
}

} // namespace iplug
