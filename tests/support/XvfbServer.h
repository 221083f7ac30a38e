#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

extern char** environ;

// A virtual X server of a test's own: Xvfb picks a free display number and writes it to a pipe.
class XvfbServer
{
public:
  static bool Installed() { return !ProgramPath().empty(); }

  XvfbServer()
  {
    const std::string program = ProgramPath();
    int numberPipe[2];
    if (program.empty() || pipe(numberPipe) != 0)
      return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, numberPipe[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string fd = std::to_string(numberPipe[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2200x1400x24", "-nolisten", "tcp",
                          nullptr};
    if (posix_spawn(&mPid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      mPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(numberPipe[1]);
    pollfd readable{numberPipe[0], POLLIN, 0};
    char digit = 0;
    std::string number;
    while (mPid > 0 && poll(&readable, 1, 10000) > 0 && read(numberPipe[0], &digit, 1) == 1 && digit != '\n')
      number += digit;
    close(numberPipe[0]);
    if (!number.empty())
      mDisplay = ":" + number;
  }

  ~XvfbServer()
  {
    if (mPid <= 0)
      return;
    kill(mPid, SIGTERM);
    waitpid(mPid, nullptr, 0);
  }

  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Empty when the server did not start.
  const std::string& Display() const { return mDisplay; }

private:
  static std::string ProgramPath()
  {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin";
    while (!folders.empty())
    {
      const size_t colon = folders.find(':');
      const std::filesystem::path candidate = std::filesystem::path(folders.substr(0, colon)) / "Xvfb";
      if (access(candidate.c_str(), X_OK) == 0)
        return candidate;
      folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return {};
  }

  pid_t mPid = -1;
  std::string mDisplay;
};

// For a fixture's SetUp: a server of the test's own, made the process's
// DISPLAY, and a connection to it in `display`. Skips the test where Xvfb is
// not installed and fails it where the server does not start; `display`
// stays null then, and the caller returns.
inline void OpenPrivateDisplay(std::unique_ptr<XvfbServer>& server, Display*& display)
{
  if (!XvfbServer::Installed())
    GTEST_SKIP() << "Xvfb is not installed";
  server = std::make_unique<XvfbServer>();
  ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server->Display().c_str(), 1);
  display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
}
