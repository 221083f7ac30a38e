/*
 * Writes audio through libsndfile's virtual I/O so that every byte goes to a ReplacingFile, which
 * takes the file's name only on Commit. The five static callbacks get the writer back from
 * libsndfile's user pointer; WriteBytes keeps any exception in mFailure, and Write and Finish
 * rethrow it once libsndfile has returned. Calls go: construct, Write any number of times, then
 * Finish; a writer destroyed without Finish closes the sound handle but never commits.
 */
#include "tools/host/AudioFileWriter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace vst3host {

namespace {

// The largest data size a 32-bit size field can state, less 65536 bytes of margin.
constexpr sf_count_t kRoomFor32BitSizes = 0xFFFFFFFFll - 65536;

// A largestDataBytes of 0 gives FLAC no limit; bytesPerSample lets CheckRoomFor turn the byte
// limit into frames.
const OutputFormat kOutputFormats[] = {
  {".wav", "WAV, 32-bit float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, false, kRoomFor32BitSizes, 4},
  {".flac", "FLAC, 24-bit", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, true, 0, 3},
  {".aiff", "AIFF, 24-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, true, kRoomFor32BitSizes, 3},
  {".aif", "AIFF, 24-bit", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, true, kRoomFor32BitSizes, 3},
};

std::string Lowercase(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

AudioFileWriter& Writer(void* writer) { return *static_cast<AudioFileWriter*>(writer); }

} // namespace

const OutputFormat& OutputFormatOf(const std::string& path)
{
  const std::string extension = Lowercase(std::filesystem::path(path).extension().string());
  std::string known;
  for (const OutputFormat& format : kOutputFormats)
  {
    if (extension == format.extension)
      return format;
    // The list is only complete once no format has matched, which is the one case that uses it.
    known += std::string(known.empty() ? "" : ", ") + format.extension + " (" + format.description + ")";
  }
  throw std::invalid_argument(path + ": the output's extension names its format, one of " + known);
}

AudioFileWriter::AudioFileWriter(const std::string& path, int nChannels, int sampleRate, sf_count_t expectedFrames)
  : mFormat(OutputFormatOf(path))
  , mFile(path)
  , mMeters(static_cast<size_t>(nChannels))
{
  // Runs after mMeters is sized, because the frame width comes from its channel count.
  CheckRoomFor(expectedFrames);
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = nChannels;
  info.format = mFormat.sndfileFormat;
  SF_VIRTUAL_IO io{FileLength, Seek, ReadBack, WriteBytes, Tell};
  // `this` is the user pointer each callback gets back, so the writer must stay in place while
  // mSound is open; copying, and with it moving, is not possible.
  mSound = sf_open_virtual(&io, SFM_WRITE, &info, this);
  if (mSound == nullptr)
    throw std::runtime_error(path + ": " + sf_strerror(nullptr));
  // Limited here already; this keeps a sample of exactly +1.0 from wrapping.
  sf_command(mSound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

AudioFileWriter::~AudioFileWriter()
{
  if (mSound != nullptr)
    sf_close(mSound);
}

void AudioFileWriter::Write(const std::vector<std::vector<double>>& channels, size_t first, size_t nFrames)
{
  // Checked before anything is interleaved, so an over-long write throws with nothing written.
  CheckRoomFor(mWrittenFrames + static_cast<sf_count_t>(nFrames));
  const size_t nChannels = mMeters.size();
  mInterleaved.resize(nFrames * nChannels);
  for (size_t c = 0; c < nChannels; ++c)
  {
    for (size_t i = 0; i < nFrames; ++i)
    {
      double sample = channels[c][first + i];
      // Float formats pass samples through unchanged; an integer one clamps them, and the meter
      // then sees the clamped value.
      if (mFormat.integer && (sample > 1.0 || sample < -1.0))
      {
        sample = std::clamp(sample, -1.0, 1.0);
        ++mClippedSamples;
      }
      mMeters[c].Add(sample);
      mInterleaved[i * nChannels + c] = sample;
    }
  }
  const sf_count_t written = sf_writef_double(mSound, mInterleaved.data(), static_cast<sf_count_t>(nFrames));
  // Rethrows the callback's own exception first, so the caller gets the file's reason rather than
  // the sf_strerror text.
  ThrowOnFailure();
  if (written != static_cast<sf_count_t>(nFrames) || sf_error(mSound) != SF_ERR_NO_ERROR)
    throw std::runtime_error(mFile.Target() + ": " + sf_strerror(mSound));
  // Counted only after the write succeeded, so the room check and WrittenSamples see only frames
  // that reached the file.
  mWrittenFrames += written;
}

void AudioFileWriter::Finish()
{
  // The encoder writes its last frames and the header's sizes here, through WriteBytes.
  const int closed = sf_close(mSound);
  // Cleared before any throw so the destructor does not close the handle a second time.
  mSound = nullptr;
  ThrowOnFailure();
  if (closed != SF_ERR_NO_ERROR)
    throw std::runtime_error(mFile.Target() + ": " + sf_error_number(closed));
  // Committed only after the close succeeded, so a failed final encode never takes the name.
  mFile.Commit();
}

size_t AudioFileWriter::WrittenSamples() const { return static_cast<size_t>(mWrittenFrames) * mMeters.size(); }

void AudioFileWriter::CheckRoomFor(sf_count_t nFrames) const
{
  // Example: stereo float WAV gives frameBytes 2 × 4 = 8, so the limit is (4294967295 − 65536) / 8
  // = 536862719 frames.
  const sf_count_t frameBytes = static_cast<sf_count_t>(mMeters.size()) * mFormat.bytesPerSample;
  if (mFormat.largestDataBytes > 0 && nFrames > mFormat.largestDataBytes / frameBytes)
    throw std::runtime_error(mFile.Target() + ": " + std::to_string(nFrames) + " frames are more than a " +
                             mFormat.extension + " file holds (4 GiB); .flac holds any length");
}

// libsndfile is C: a failure is kept here and thrown once the call returns.
void AudioFileWriter::ThrowOnFailure()
{
  // exchange empties mFailure before the rethrow, so a later call does not throw the same failure
  // again.
  if (mFailure)
    std::rethrow_exception(std::exchange(mFailure, nullptr));
}

sf_count_t AudioFileWriter::FileLength(void* writer)
{
  struct stat status{};
  if (fstat(Writer(writer).mFile.Descriptor(), &status) != 0)
    return -1;
  return status.st_size;
}

sf_count_t AudioFileWriter::Seek(sf_count_t offset, int whence, void* writer)
{
  return lseek(Writer(writer).mFile.Descriptor(), offset, whence);
}

sf_count_t AudioFileWriter::ReadBack(void* bytes, sf_count_t count, void* writer)
{
  const ssize_t n = read(Writer(writer).mFile.Descriptor(), bytes, static_cast<size_t>(count));
  // A read error reaches libsndfile as zero bytes read.
  return n < 0 ? 0 : n;
}

sf_count_t AudioFileWriter::WriteBytes(const void* bytes, sf_count_t count, void* writer)
{
  AudioFileWriter& self = Writer(writer);
  // Once one write has failed, later ones write nothing, so no data lands after a gap.
  if (self.mFailure)
    return 0;
  try
  {
    self.mFile.Write(bytes, static_cast<size_t>(count));
    return count;
  }
  catch (...)
  {
    // No exception may cross back into libsndfile's C code; it is kept for ThrowOnFailure and zero
    // bytes are reported.
    self.mFailure = std::current_exception();
    return 0;
  }
}

sf_count_t AudioFileWriter::Tell(void* writer) { return lseek(Writer(writer).mFile.Descriptor(), 0, SEEK_CUR); }

} // namespace vst3host
