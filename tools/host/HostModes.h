#pragma once

#include <string>
#include <vector>

// One way of running tavrel-host: a name, its argument synopsis, what it does and takes (for
// --help), and the function that runs it with the arguments after the name. Each mode lives
// in a file of its own.
struct HostMode
{
  const char* name;
  const char* synopsis;
  const char* help;
  int (*run)(const std::vector<std::string>& arguments);
};

int RunListMode(const std::vector<std::string>& arguments);
int RunRenderMode(const std::vector<std::string>& arguments);
int RunDemoMode(const std::vector<std::string>& arguments);
int RunAaxDemoMode(const std::vector<std::string>& arguments);
int RunSnapshotMode(const std::vector<std::string>& arguments);
int RunEditorMode(const std::vector<std::string>& arguments);
