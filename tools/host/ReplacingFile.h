#pragma once

#include <cstddef>
#include <string>

namespace vst3host {

// A file written under a temporary name in its target's folder and renamed over the target
// only once every byte is on disk: a failed write leaves neither a partial file nor a damaged
// earlier one. Every failure throws std::runtime_error with the system's reason.
class ReplacingFile
{
public:
  // Refuses a target that is a folder or lies in a folder that cannot take a new file.
  explicit ReplacingFile(const std::string& target);
  // Removes the temporary file unless committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Open for reading, writing and seeking until committed.
  int Descriptor() const { return mDescriptor; }
  // Every byte at the descriptor's offset, or a throw.
  void Write(const void* bytes, size_t size);
  // Flushed to disk, closed, and renamed to the target.
  void Commit();

  const std::string& Target() const { return mTarget; }

private:
  [[noreturn]] void Fail(const std::string& what) const;

  std::string mTarget;
  std::string mTemporary;
  int mDescriptor = -1;
  bool mCommitted = false;
};

} // namespace vst3host
