#pragma once

#include <sndfile.h>

#include <exception>
#include <string>
#include <vector>

#include "tools/host/ReplacingFile.h"
#include "tools/host/SignalLevels.h"

namespace vst3host {

// An output format and the file-name extension that asks for it.
struct OutputFormat
{
  const char* extension;
  const char* description;
  int sndfileFormat;
  // Integer samples end at full scale; float ones hold whatever a boost gives.
  bool integer;
  // What the format's 32-bit sizes leave room for; 0 for no limit.
  sf_count_t largestDataBytes;
  int bytesPerSample;
};

// The format the path's extension names, in any case; throws std::invalid_argument listing
// the extensions known.
const OutputFormat& OutputFormatOf(const std::string& path);

// An audio file written a piece at a time and put in place under its name only once whole
// (see ReplacingFile). Every write and the close are checked, the encoder's last frames
// included; any failure throws std::runtime_error and leaves no file behind.
class AudioFileWriter
{
public:
  // Refuses `expectedFrames` more than the format holds before anything is written.
  AudioFileWriter(const std::string& path, int nChannels, int sampleRate, sf_count_t expectedFrames);
  ~AudioFileWriter();
  AudioFileWriter(const AudioFileWriter&) = delete;
  AudioFileWriter& operator=(const AudioFileWriter&) = delete;

  // Frames [first, first + nFrames) of each channel. An integer format gets each sample
  // limited to full scale, and the ones that were beyond it counted.
  void Write(const std::vector<std::vector<double>>& channels, size_t first, size_t nFrames);
  // Finishes the file and renames it to its name.
  void Finish();

  const OutputFormat& Format() const { return mFormat; }
  size_t ClippedSamples() const { return mClippedSamples; }
  size_t WrittenSamples() const;
  // The level of what was written, after any clipping.
  SignalLevel Level(size_t channel) const { return mMeters[channel].Level(); }

private:
  static sf_count_t FileLength(void* writer);
  static sf_count_t Seek(sf_count_t offset, int whence, void* writer);
  static sf_count_t ReadBack(void* bytes, sf_count_t count, void* writer);
  static sf_count_t WriteBytes(const void* bytes, sf_count_t count, void* writer);
  static sf_count_t Tell(void* writer);
  void CheckRoomFor(sf_count_t nFrames) const;
  void ThrowOnFailure();

  const OutputFormat& mFormat;
  ReplacingFile mFile;
  std::exception_ptr mFailure;
  SNDFILE* mSound = nullptr;
  std::vector<LevelMeter> mMeters;
  std::vector<double> mInterleaved;
  sf_count_t mWrittenFrames = 0;
  size_t mClippedSamples = 0;
};

} // namespace vst3host
