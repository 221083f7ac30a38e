#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/host/HostModes.h"

// A small plug-in host: loads a bundle through its exports as a DAW does and drives it.

namespace {

const HostMode kModes[] = {
  {"list", "<bundle.vst3>", RunListMode},
  {"render", "<bundle.vst3> <input> <output> [--block N] [--sample-size 32|64] [--set NAME=VALUE]...",
   RunRenderMode},
  {"demo", "<bundle.vst3>", RunDemoMode},
  {"aax-demo", "<bundle.aaxplugin>", RunAaxDemoMode},
  {"snapshot", "<output.png> [--scale S] [--set NAME=VALUE]...", RunSnapshotMode},
  {"editor", "<bundle.vst3>", RunEditorMode},
};

int Usage()
{
  std::fprintf(stderr, "usage:\n");
  for (const HostMode& mode : kModes)
    std::fprintf(stderr, "  tavrel-host %s %s\n", mode.name, mode.synopsis);
  return 2;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
    return Usage();
  const std::string name = argv[1];
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  for (const HostMode& mode : kModes)
  {
    if (name != mode.name)
      continue;
    try
    {
      return mode.run(arguments);
    }
    catch (const std::exception& error)
    {
      std::fprintf(stderr, "tavrel-host %s: %s\n", mode.name, error.what());
      return 1;
    }
  }
  return Usage();
}
