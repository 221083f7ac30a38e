/*
 * Picks a mode by the first argument from the kModes table and hands it the remaining arguments.
 * Each table entry holds a name, a synopsis, a help text and a run function. The usage text and
 * the full help are both printed from the same table, so adding an entry is enough to list it. The
 * exit status is 0 on success, 1 when the mode throws or the standard output cannot be written,
 * and 2 for a missing or unknown mode.
 */
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "tools/host/HostModes.h"

// A small plug-in host: loads a bundle through its exports as a DAW does and drives it.

namespace {

// The order of the entries is the order of the usage and help listings. Every help text must end
// in a newline, because Help splits it at each '\n'.
const HostMode kModes[] = {
  {"list", "<bundle.vst3>",
   "The factory's maker, its classes, and the parameters of an instance as a host shows them:\n"
   "ID, title, units, steps, default and its text, flags.\n",
   RunListMode},
  {"render", "<bundle.vst3> <input> <output> [--block N] [--sample-size 32|64] [--set NAME=VALUE]...",
   "Renders an audio file of 1 or 2 channels (any kind libsndfile reads) through the plug-in, a\n"
   "block at a time, and writes the result with the plug-in's latency compensated. The output's\n"
   "extension names its format: .wav (32-bit float, keeps what lies above full scale), .flac or\n"
   ".aiff/.aif (24-bit; samples beyond full scale are clipped, counted and reported). The file\n"
   "appears only once written whole; a failure leaves any earlier file as it was.\n"
   "  --block N            frames per processing call, 1 to 65536 (default 512)\n"
   "  --sample-size 32|64  samples of 32 or 64 bits (default 64)\n"
   "  --set NAME=VALUE     a parameter, by title or ID as `list` shows them, set at the start:\n"
   "                       VALUE is a number in its range (\"6\", \"-12\") or one of its value\n"
   "                       texts (\"10kHz\", \"Oversampling On\"); may be given again\n",
   RunRenderMode},
  {"demo", "<bundle.vst3>",
   "Renders one second of a built-in stereo test signal under a few settings and prints the\n"
   "latency, latency restarts and levels of each.\n",
   RunDemoMode},
  {"aax-demo", "<bundle.aaxplugin>",
   "Registers an AAX bundle, prints what it describes, and renders the test signal under a few\n"
   "parameter updates.\n",
   RunAaxDemoMode},
  {"snapshot", "<output.png> [--scale S] [--set NAME=VALUE]...",
   "Draws the editor of the linked-in plug-in offscreen into a PNG file.\n"
   "  --scale S            draw scale, 0.5 to 2 (default 1)\n"
   "  --set NAME=VALUE     a parameter by title, as for render; may be given again\n",
   RunSnapshotMode},
  {"editor", "<bundle.vst3>",
   "Opens the plug-in's editor in a window on the X display and prints each finished edit; runs\n"
   "until the window is closed.\n",
   RunEditorMode},
};

void PrintSynopses(std::FILE* stream)
{
  std::fprintf(stream, "usage:\n");
  for (const HostMode& mode : kModes)
    std::fprintf(stream, "  tavrel-host %s %s\n", mode.name, mode.synopsis);
  std::fprintf(stream, "  tavrel-host --help | -h\n");
}

// Goes to stderr because it answers a bad command line, which exits with status 2.
int Usage()
{
  PrintSynopses(stderr);
  std::fprintf(stderr, "tavrel-host --help says what each mode does and takes\n");
  return 2;
}

int Help()
{
  std::printf("tavrel-host: a small plug-in host that loads a bundle through its exports as a DAW does.\n\n");
  PrintSynopses(stdout);
  for (const HostMode& mode : kModes)
  {
    std::printf("\ntavrel-host %s %s\n", mode.name, mode.synopsis);
    // Prints the help text one line at a time with a four-space indent. For example, "a\nb\n"
    // prints "    a" then "    b", and the loop stops on the terminator after the last '\n'.
    for (const char* line = mode.help; *line != '\0';)
    {
      const char* end = std::strchr(line, '\n');
      std::printf("    %.*s\n", static_cast<int>(end - line), line);
      line = end + 1;
    }
  }
  std::printf("\nExit status: 0 on success, 1 when the mode fails (the reason is printed), 2 for an unknown mode.\n");
  return 0;
}

bool AsksForHelp(const std::string& argument) { return argument == "--help" || argument == "-h"; }

// Output that could not be written is a failure too (`tavrel-host list ... > /dev/full`).
int Finished(int status)
{
  // fflush pushes out buffered output so a write error shows now, and ferror also catches one from
  // an earlier write. A failure status from the mode is kept, and success becomes 1.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
  {
    std::fprintf(stderr, "tavrel-host: cannot write the standard output\n");
    return status == 0 ? 1 : status;
  }
  return status;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc < 2)
    return Usage();
  const std::string name = argv[1];
  // Everything after the mode name, the program name and the mode itself excluded.
  const std::vector<std::string> arguments(argv + 2, argv + argc);
  if (AsksForHelp(name))
    return Finished(Help());
  for (const HostMode& mode : kModes)
  {
    if (name != mode.name)
      continue;
    // Help is shown only when it is the sole argument; any other arguments go to the mode
    // unchanged.
    if (arguments.size() == 1 && AsksForHelp(arguments[0]))
      return Finished(Help());
    try
    {
      return Finished(mode.run(arguments));
    }
    catch (const std::exception& error)
    {
      // Flushes what the mode already printed, so it comes before the error message when both
      // streams share a terminal.
      std::fflush(stdout);
      std::fprintf(stderr, "tavrel-host %s: %s\n", mode.name, error.what());
      return 1;
    }
  }
  // No entry matched the name, so the usage is printed and the status is 2.
  return Usage();
}
