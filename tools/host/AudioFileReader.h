#pragma once

#include <sndfile.h>

#include <string>
#include <vector>

namespace vst3host {

// An audio file of any kind libsndfile reads, read a piece at a time so that a long file
// takes no more memory than a short one.
class AudioFileReader
{
public:
  // Throws std::runtime_error with libsndfile's reason when the file cannot be read.
  explicit AudioFileReader(const std::string& path);
  ~AudioFileReader();
  AudioFileReader(const AudioFileReader&) = delete;
  AudioFileReader& operator=(const AudioFileReader&) = delete;

  int Channels() const { return mInfo.channels; }
  int SampleRate() const { return mInfo.samplerate; }
  // As the header says; the file may hold fewer.
  sf_count_t Frames() const { return mInfo.frames; }

  // Up to `nFrames` frames into the start of each channel, which holds at least that many
  // samples; fewer only at the end of the file. Throws when reading fails.
  size_t Read(std::vector<std::vector<double>>& channels, size_t nFrames);

private:
  std::string mPath;
  SF_INFO mInfo{};
  SNDFILE* mFile = nullptr;
  std::vector<double> mInterleaved;
};

} // namespace vst3host
