/*
 * Runs the tavrel-host program as a separate process for each case and checks its exit status,
 * part of its combined output, and whether the output file exists afterwards. RunHost spawns the
 * program with stdout and stderr on one pipe and reads to the end before waiting. HostCommandLine
 * writes the input files once per suite into a temporary folder, and Expand fills in the bundle
 * and folder tokens. A table of HostCase rows drives the parameterised test. Further tests check
 * that an earlier output survives a failed render, that an unwritable stdout fails, and what
 * happens on a nearly full tmpfs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <string>
#include <vector>

// tavrel-host run as a user runs it, one process per case: what it exits with, what it says,
// and whether the output file is there afterwards.

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct HostRun
{
  // Stays -1 when the spawn fails or the child does not exit normally, for example when a signal
  // ends it.
  int status = -1;
  std::string messages;
};

// stdout and stderr together; `stdoutPath` sends stdout to a file of its own instead.
HostRun RunHost(const std::vector<std::string>& arguments, const char* stdoutPath = nullptr)
{
  int pipe[2];
  // Without a pipe, the default run with status -1 is returned.
  if (::pipe(pipe) != 0)
    return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // stdout and stderr share the write end, so messages arrive in the order they were written.
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
  if (stdoutPath != nullptr)
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath, O_WRONLY, 0);
  // Closing the originals in the child leaves only descriptors 1 and 2 on the pipe.
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  posix_spawn_file_actions_addclose(&actions, pipe[1]);
  std::vector<std::string> command{TAVREL_HOST};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of `command`, which must stay alive until the spawn returns.
  for (std::string& argument : command)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, TAVREL_HOST, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, read returns 0 once the child's copies close.
  close(pipe[1]);
  HostRun run;
  char buffer[4096];
  // Everything is read before waitpid, so a child with a lot of output cannot stall on a full pipe
  // while the parent waits.
  for (ssize_t n; (n = read(pipe[0], buffer, sizeof buffer)) > 0;)
    run.messages.append(buffer, static_cast<size_t>(n));
  close(pipe[0]);
  int status = 0;
  // A failed spawn skips waitpid and keeps status -1.
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    run.status = WEXITSTATUS(status);
  return run;
}

enum class Signal
{
  kTones,
  kNoise
};

// Tones near full scale as 32-bit floats, or noise at 16 bits.
void WriteInput(const fs::path& path, int nChannels, int nFrames, Signal signal = Signal::kTones)
{
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = nChannels;
  // Noise is written as 16-bit PCM and tones as 32-bit float.
  info.format = SF_FORMAT_WAV | (signal == Signal::kNoise ? SF_FORMAT_PCM_16 : SF_FORMAT_FLOAT);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // A fixed seed gives the same noise on every run.
  std::mt19937 noise(3);
  std::uniform_real_distribution<double> uniform(-0.5, 0.5);
  std::vector<double> frames(static_cast<size_t>(nChannels) * static_cast<size_t>(nFrames));
  for (int i = 0; i < nFrames; ++i)
  {
    for (int c = 0; c < nChannels; ++c)
    {
      // Channel c carries a tone of 440 + 560 × c Hz: 440 Hz on channel 0 and 1000 Hz on channel
      // 1, each at amplitude 0.9.
      const double phase = 2.0 * std::numbers::pi * (440.0 + 560.0 * c) * i / 48000.0;
      // Samples are interleaved: frame i, channel c sits at i × nChannels + c.
      frames[static_cast<size_t>(i * nChannels + c)] = signal == Signal::kNoise ? uniform(noise)
                                                                                : 0.9 * std::sin(phase);
    }
  }
  EXPECT_EQ(sf_writef_double(file, frames.data(), nFrames), nFrames);
  EXPECT_EQ(sf_close(file), 0);
}

void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string ReadText(const fs::path& path)
{
  std::ifstream stream(path);
  return {std::istreambuf_iterator<char>(stream), {}};
}

// Input files made once for every case, in a folder of their own.
class HostCommandLine : public testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    std::string pattern = (fs::path(testing::TempDir()) / "tavrel-host-XXXXXX").string();
    // mkdtemp rewrites the X's inside the string's own buffer, which then becomes the folder path.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    WriteInput(folder / "stereo.wav", 2, 24000);
    WriteInput(folder / "mono.wav", 1, 24000);
    // Six channels, for the case that rejects more than two.
    WriteInput(folder / "six.wav", 6, 4800);
    // A valid file that holds no frames.
    WriteInput(folder / "no-frames.wav", 2, 0);
    // Noise at 16 bits: a FLAC of it is about as large as its samples.
    WriteInput(folder / "noise.wav", 2, 48000, Signal::kNoise);
    WriteText(folder / "empty.wav", "");
    // Begins with "RIFF" but holds no audio.
    WriteText(folder / "garbage.wav", "RIFF, but only in name: this is a line of text and no audio at all\n");
    // A folder with the name an output file would have.
    fs::create_directory(folder / "folder.wav");
  }

  static void TearDownTestSuite() { fs::remove_all(folder); }

  // "{bundle}" and "{dir}" in an argument name the built bundle and the suite's folder.
  static std::vector<std::string> Expand(std::vector<std::string> arguments)
  {
    for (std::string& argument : arguments)
    {
      // Only the first occurrence of each token in an argument is replaced.
      for (const auto& [token, value] : {std::pair<std::string, std::string>{"{bundle}", TAVREL_VST3_BUNDLE},
                                         {"{dir}", folder.string()}})
      {
        if (const size_t at = argument.find(token); at != std::string::npos)
          argument.replace(at, token.size(), value);
      }
    }
    return arguments;
  }

  static inline fs::path folder;
};

struct HostCase
{
  // The case name, also used as the test's name.
  const char* name;
  std::vector<std::string> arguments;
  // The expected exit status: 0 on success, 2 for usage without a known mode, 1 for other errors.
  int status;
  // A substring to find in the combined output; tokens are expanded in it too.
  const char* message;
  // In the suite's folder; made afresh by the case when it is to exist afterwards.
  const char* output;
  bool outputExists;
};

// Lets googletest print a case by its name rather than as raw bytes.
void PrintTo(const HostCase& testCase, std::ostream* stream) { *stream << testCase.name; }

class HostCommandLineCase : public HostCommandLine, public testing::WithParamInterface<HostCase>
{};

const std::string kRender = "render";

// Grouped as help and usage, successful renders, rejected --set values, rejected options, bad
// inputs, bundles and outputs, then the list and snapshot modes.
const HostCase kCases[] = {
  {"HelpListsEveryMode", {"--help"}, 0, "tavrel-host aax-demo <bundle.aaxplugin>", "", false},
  {"HelpDocumentsTheOptions", {"-h"}, 0, "--sample-size 32|64  samples of 32 or 64 bits", "", false},
  {"HelpAfterAMode", {"render", "--help"}, 0, "--block N            frames per processing call, 1 to 65536", "", false},
  {"NoModeIsUsage", {}, 2, "usage:", "", false},
  {"UnknownModeIsUsage", {"play"}, 2, "tavrel-host --help says", "", false},

  {"RendersStereoWav", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav"}, 0,
   "wrote {dir}/out.wav (WAV, 32-bit float)", "out.wav", true},
  {"RendersMonoFlacInSmallBlocks", {kRender, "{bundle}", "{dir}/mono.wav", "{dir}/out.flac", "--block", "100"}, 0,
   "in blocks of 100, 64-bit", "out.flac", true},
  {"RendersAiffIn32Bits", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.AIFF", "--sample-size", "32"}, 0,
   "wrote {dir}/out.AIFF (AIFF, 24-bit)", "out.AIFF", true},
  {"RendersTheLargestBlock", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--block", "65536"}, 0,
   "in blocks of 65536", "out.wav", true},
  {"RendersAFileOfNoFrames", {kRender, "{bundle}", "{dir}/no-frames.wav", "{dir}/out.wav"}, 0,
   "rendered 0 frames of 2 channel(s)", "out.wav", true},
  {"TakesValueTextsAndNumbers",
   {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "Oversampling=Oversampling On", "--set",
    "L/M Low Frequency=100Hz", "--set", "L/M Output=-6"},
   0, "latency 80 compensated", "out.wav", true},
  {"FloatWavKeepsWhatLiesAboveFullScale",
   {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "L/M Output=12"}, 0,
   "channel 0: rms 8.04 dBFS, peak 11.09 dBFS", "out.wav", true},
  {"FlacReportsItsClipping", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.flac", "--set", "L/M Output=12"},
   0, "of 48000 samples lay beyond full scale and were clipped, as FLAC, 24-bit holds no more", "out.flac", true},
  {"FlacLevelsAreOfWhatWasWritten",
   {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.flac", "--set", "L/M Output=12"}, 0,
   "channel 0: rms -0.55 dBFS, peak 0.00 dBFS", "out.flac", true},

  {"UnknownExtension", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.mp3"}, 1,
   "out.mp3: the output's extension names its format, one of .wav (WAV, 32-bit float), .flac", "out.mp3", false},
  {"NoExtension", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out"}, 1, "extension names its format", "out",
   false},
  {"ValueNotANumber", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "L/M High Boost=banana"},
   1, "--set \"L/M High Boost=banana\": the parameter takes a number from 0 to 10, not \"banana\"", "out.wav", false},
  {"ValueEmpty", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "L/M High Boost="}, 1,
   "from 0 to 10, not an empty value", "out.wav", false},
  {"ValueBeyondDouble", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "L/M High Boost=1e400"},
   1, "1e400 is beyond what a double holds", "out.wav", false},
  {"ValueOutsideTheRange", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "L/M Output=13"}, 1,
   "takes a number from -12 to 12 (dB); 13 is outside it", "out.wav", false},
  {"ValueWithTrailingText", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "L/M Output=6x"}, 1,
   "not \"6x\"", "out.wav", false},
  {"ValueTextUnknown", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "Oversampling=Maybe"}, 1,
   "from 0 to 1 or one of \"Oversampling Off\", \"Oversampling On\", not \"Maybe\"", "out.wav", false},
  {"ValueTextsOfAChoice",
   {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "L/M Low Frequency=500Hz"}, 1,
   "one of \"20Hz\", \"30Hz\", \"60Hz\", \"100Hz\", not \"500Hz\"", "out.wav", false},
  {"ParameterUnknown", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "Loudness=11"}, 1,
   "no parameter \"Loudness\"", "out.wav", false},
  {"SettingWithoutEquals", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--set", "Oversampling"}, 1,
   "--set takes NAME=VALUE, not \"Oversampling\"", "out.wav", false},

  {"BlockWithTrailingText", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--block", "12abc"}, 1,
   "--block takes a whole number from 1 to 65536, not \"12abc\"", "out.wav", false},
  {"BlockBeyondInt", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--block", "2147483648"}, 1,
   "--block takes a whole number from 1 to 65536, not \"2147483648\"", "out.wav", false},
  {"BlockAboveTheLargest", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--block", "100000000"}, 1,
   "from 1 to 65536, not \"100000000\"", "out.wav", false},
  {"BlockNotANumber", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--block", "abc"}, 1,
   "--block takes a whole number from 1 to 65536, not \"abc\"", "out.wav", false},
  {"BlockOfNoFrames", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--block", "0"}, 1,
   "not \"0\"", "out.wav", false},
  {"BlockWithoutValue", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--block"}, 1,
   "--block needs a value", "out.wav", false},
  {"SampleSizeUnknown", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--sample-size", "16"}, 1,
   "--sample-size takes 32 or 64, not \"16\"", "out.wav", false},
  {"OptionUnknown", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/out.wav", "--gain", "6"}, 1,
   "unknown option \"--gain\"", "out.wav", false},
  {"TooFewArguments", {kRender, "{bundle}", "{dir}/stereo.wav"}, 1, "render takes a bundle, an input and an output",
   "", false},

  {"InputMissing", {kRender, "{bundle}", "{dir}/missing.wav", "{dir}/out.wav"}, 1,
   "missing.wav: System error : No such file or directory", "out.wav", false},
  {"InputEmpty", {kRender, "{bundle}", "{dir}/empty.wav", "{dir}/out.wav"}, 1, "empty.wav: Format not recognised",
   "out.wav", false},
  {"InputGarbage", {kRender, "{bundle}", "{dir}/garbage.wav", "{dir}/out.wav"}, 1,
   "garbage.wav: Format not recognised", "out.wav", false},
  {"InputOfSixChannels", {kRender, "{bundle}", "{dir}/six.wav", "{dir}/out.wav"}, 1,
   "six.wav has 6 channels; 1 or 2 are taken", "out.wav", false},
  {"BundleMissing", {kRender, "{dir}/Missing.vst3", "{dir}/stereo.wav", "{dir}/out.wav"}, 1,
   "Missing.so: cannot open shared object file", "out.wav", false},
  {"OutputIsAFolder", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/folder.wav"}, 1,
   "folder.wav: is a folder, not a file", "folder.wav", false},
  {"OutputInAMissingFolder", {kRender, "{bundle}", "{dir}/stereo.wav", "{dir}/missing/out.wav"}, 1,
   "missing/out.wav: cannot make a file in", "missing/out.wav", false},

  {"ListTakesOneBundle", {"list"}, 1, "list takes one bundle", "", false},
  {"SnapshotScaleAboveTheLargest", {"snapshot", "{dir}/out.png", "--scale", "3"}, 1,
   "--scale takes a number from 0.5 to 2, not \"3\"", "out.png", false},
  {"SnapshotScaleNotANumber", {"snapshot", "{dir}/out.png", "--scale", "big"}, 1, "not \"big\"", "out.png", false},
  {"SnapshotValueChecked", {"snapshot", "{dir}/out.png", "--set", "Oversampling=Maybe"}, 1,
   "--set \"Oversampling=Maybe\": the parameter takes a number from 0 to 1", "out.png", false},
  {"SnapshotWritesThePng", {"snapshot", "{dir}/out.png", "--scale", "0.5", "--set", "L/M Low Boost=6"}, 0,
   "wrote {dir}/out.png", "out.png", true},
};

TEST_P(HostCommandLineCase, ExitsSaysAndLeavesTheOutputAsExpected)
{
  const HostCase& testCase = GetParam();
  const fs::path output = folder / testCase.output;
  // Removes what an earlier case left, so the existence check reflects this run only. folder.wav
  // is a directory and is kept.
  if (testCase.output[0] != '\0' && fs::is_regular_file(output))
    fs::remove(output);
  const HostRun run = RunHost(Expand(testCase.arguments));
  EXPECT_EQ(run.status, testCase.status) << run.messages;
  // The expected message is expanded as well, so "{dir}" matches the real path.
  EXPECT_NE(run.messages.find(Expand({testCase.message})[0]), std::string::npos) << run.messages;
  if (testCase.output[0] != '\0')
  {
    EXPECT_EQ(fs::is_regular_file(output), testCase.outputExists);
  }
  // Nothing half-written is left beside it.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Cases, HostCommandLineCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostCase>& info) { return info.param.name; });

TEST_F(HostCommandLine, AFailedRenderLeavesAnEarlierOutputAsItWas)
{
  // The six-channel input is refused, so the earlier content must survive. The later good render
  // must replace it.
  WriteText(folder / "earlier.wav", "earlier");
  const HostRun run = RunHost(Expand({"render", "{bundle}", "{dir}/six.wav", "{dir}/earlier.wav"}));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadText(folder / "earlier.wav"), "earlier");
  const HostRun good = RunHost(Expand({"render", "{bundle}", "{dir}/stereo.wav", "{dir}/earlier.wav"}));
  EXPECT_EQ(good.status, 0) << good.messages;
  EXPECT_NE(ReadText(folder / "earlier.wav"), "earlier");
}

TEST_F(HostCommandLine, AStandardOutputThatCannotBeWrittenFails)
{
  // Writes to /dev/full fail for lack of space, so the list cannot be printed and the program must
  // report this.
  const HostRun run = RunHost(Expand({"list", "{bundle}"}), "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.messages.find("cannot write the standard output"), std::string::npos) << run.messages;
}

// A file system a little too small for the output, so that the last bytes fail: for FLAC
// these are the encoder's last frames, written as the file closes.
class HostOnAFullDisk : public HostCommandLine, public testing::WithParamInterface<const char*>
{
protected:
  // A detached unmount goes ahead even if something still holds the mount.
  void TearDown() override
  {
    if (mounted)
      umount2(mountPoint.c_str(), MNT_DETACH);
  }

  fs::path mountPoint;
  bool mounted = false;
};

TEST_P(HostOnAFullDisk, FailsAndLeavesNoFileNorADamagedOne)
{
  const std::string extension = GetParam();
  const fs::path whole = folder / ("whole" + extension);
  // A full render of the noise first gives the size the output needs.
  const HostRun reference = RunHost(Expand({"render", "{bundle}", "{dir}/noise.wav", whole.string()}));
  ASSERT_EQ(reference.status, 0) << reference.messages;
  const uintmax_t pageSize = static_cast<uintmax_t>(sysconf(_SC_PAGESIZE));
  // The largest whole number of pages strictly below the file's size: with a size of 200001 and
  // pages of 4096, (200000 / 4096) × 4096 = 196608.
  const uintmax_t room = (fs::file_size(whole) - 1) / pageSize * pageSize;

  mountPoint = folder / ("full" + extension);
  fs::create_directory(mountPoint);
  // One page more for the earlier output.
  const std::string options = "size=" + std::to_string(room + pageSize);
  // Mounting needs privileges; without them the case is skipped.
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                 << "); the full-disk case needs to run as root with CAP_SYS_ADMIN";
  mounted = true;
  const fs::path earlier = mountPoint / ("earlier" + extension);
  WriteText(earlier, "earlier");

  const fs::path fresh = mountPoint / ("fresh" + extension);
  const HostRun first = RunHost(Expand({"render", "{bundle}", "{dir}/noise.wav", fresh.string()}));
  EXPECT_EQ(first.status, 1) << first.messages;
  EXPECT_NE(first.messages.find("cannot write: No space left on device"), std::string::npos) << first.messages;
  // A failed write must not also claim that it wrote the file.
  EXPECT_EQ(first.messages.find("wrote"), std::string::npos) << first.messages;

  const HostRun second = RunHost(Expand({"render", "{bundle}", "{dir}/noise.wav", earlier.string()}));
  EXPECT_EQ(second.status, 1) << second.messages;
  // The earlier file keeps its content, and nothing else remains on the mount.
  EXPECT_EQ(ReadText(earlier), "earlier");
  std::vector<fs::path> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(mountPoint))
    left.push_back(entry.path());
  EXPECT_EQ(left, std::vector<fs::path>{earlier});
}

INSTANTIATE_TEST_SUITE_P(Formats, HostOnAFullDisk, testing::Values(".wav", ".flac"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // Drops the leading dot, so ".wav" names the instance "wav".
                           return std::string(info.param + 1);
                         });

} // namespace
