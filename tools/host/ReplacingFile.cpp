/*
 * Writes new content under a hidden temporary name beside the target. mkostemp creates that file
 * with close-on-exec, and fchmod then gives it the permissions a plain new file would get. Commit
 * syncs the file, closes it and renames it over the target. The destructor closes a descriptor
 * that is still open and unlinks the temporary unless Commit finished, so a throw after
 * construction leaves the target as it was. Fail turns errno into a std::runtime_error that names
 * the target.
 */
#include "tools/host/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace vst3host {

namespace {

// What a file made by open(2) with mode 0666 would get; mkstemp makes it 0600.
mode_t NewFileMode()
{
  // The umask can only be read by setting it, so it is set to 0 and restored at once. With a umask
  // of 022 the result is 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

} // namespace

ReplacingFile::ReplacingFile(const std::string& target)
  : mTarget(target)
{
  const std::filesystem::path path(target);
  std::error_code error;
  // The error_code overload makes a missing or unreadable path count as "not a folder" instead of
  // throwing.
  if (std::filesystem::is_directory(path, error))
    throw std::runtime_error(target + ": is a folder, not a file");
  if (!path.has_filename())
    throw std::runtime_error(target + ": names no file");
  // A bare name such as "out.png" has an empty parent path, so the temporary goes in ".".
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  // Hidden, beside the target, so that the rename stays within one file system.
  std::string hidden(1, '.');
  hidden += path.filename().string();
  hidden += ".XXXXXX";
  const std::string pattern = (folder / hidden).string();
  // mkostemp rewrites the six X characters in place, so it needs a writable, NUL-terminated copy
  // of the pattern.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  mDescriptor = mkostemp(name.data(), O_CLOEXEC);
  if (mDescriptor < 0)
    throw std::runtime_error(target + ": cannot make a file in " + folder.string() + ": " + std::strerror(errno));
  mTemporary = name.data();
  if (fchmod(mDescriptor, NewFileMode()) != 0)
    Fail("cannot set the file's permissions");
}

ReplacingFile::~ReplacingFile()
{
  if (mDescriptor >= 0)
    close(mDescriptor);
  if (!mCommitted)
    unlink(mTemporary.c_str());
}

void ReplacingFile::Write(const void* bytes, size_t size)
{
  const char* next = static_cast<const char*>(bytes);
  while (size > 0)
  {
    const ssize_t written = write(mDescriptor, next, size);
    // A write interrupted by a signal is retried with the same bytes.
    if (written < 0 && errno == EINTR)
      continue;
    // A write that makes no progress is reported as a full disk, so Fail has an errno to show.
    if (written == 0)
      errno = ENOSPC;
    if (written <= 0)
      Fail("cannot write");
    // A partial write moves on past the bytes written and loops until none are left.
    next += written;
    size -= static_cast<size_t>(written);
  }
}

void ReplacingFile::Commit()
{
  // A delayed write's error shows at fsync or close, not before.
  if (fsync(mDescriptor) != 0)
    Fail("cannot write");
  const int descriptor = mDescriptor;
  // The descriptor is cleared before close, so the destructor never closes it a second time even
  // when close fails.
  mDescriptor = -1;
  if (close(descriptor) != 0)
    Fail("cannot write");
  if (std::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
    Fail("cannot put the file in place");
  // This is set only once the rename succeeds; after any earlier throw the destructor unlinks the
  // temporary.
  mCommitted = true;
}

void ReplacingFile::Fail(const std::string& what) const
{
  throw std::runtime_error(mTarget + ": " + what + ": " + std::strerror(errno));
}

} // namespace vst3host
