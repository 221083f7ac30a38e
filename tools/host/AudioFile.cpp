/*
 * Reads and writes whole audio files through libsndfile, converting between its interleaved frames
 * and one vector per channel. CloseFile and SoundFile tie each handle's sf_close to scope, so an
 * exception thrown after Open still closes the file.
 */
#include "tools/host/AudioFile.h"

#include <sndfile.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace vst3host {

namespace {

struct CloseFile
{
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, CloseFile>;

SoundFile Open(const std::string& path, int mode, SF_INFO& info)
{
  SoundFile file(sf_open(path.c_str(), mode, &info));
  // With no handle yet, sf_strerror(nullptr) gives the reason the open failed.
  if (!file)
    throw std::runtime_error(path + ": " + sf_strerror(nullptr));
  return file;
}

} // namespace

AudioFile ReadAudioFile(const std::string& path)
{
  SF_INFO info{};
  SoundFile file = Open(path, SFM_READ, info);
  std::vector<double> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  // The header's frame count sizes the buffer, but nFrames, which may be fewer, sizes the
  // channels, so a short file leaves no trailing zeros.
  const sf_count_t nFrames = sf_readf_double(file.get(), interleaved.data(), info.frames);
  AudioFile audio;
  audio.sampleRate = info.samplerate;
  audio.channels.assign(static_cast<size_t>(info.channels), std::vector<double>(static_cast<size_t>(nFrames)));
  for (sf_count_t i = 0; i < nFrames; ++i)
  {
    for (int c = 0; c < info.channels; ++c)
      audio.channels[static_cast<size_t>(c)][static_cast<size_t>(i)] =
        interleaved[static_cast<size_t>(i) * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
  }
  return audio;
}

void WriteAudioFile(const std::string& path, const AudioFile& audio)
{
  // The comparison is case-sensitive: only ".flac" picks FLAC, and ".FLAC" or any other name is
  // written as WAV.
  const bool flac = std::filesystem::path(path).extension() == ".flac";
  SF_INFO info{};
  info.samplerate = audio.sampleRate;
  info.channels = static_cast<int>(audio.channels.size());
  info.format = flac ? (SF_FORMAT_FLAC | SF_FORMAT_PCM_24) : (SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  SoundFile file = Open(path, SFM_WRITE, info);
  // Integer formats would wrap what lies beyond full scale.
  sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // The frame count comes from the first channel, so every other channel must hold at least as
  // many samples; no channels means nothing is written.
  const size_t nFrames = audio.channels.empty() ? 0 : audio.channels[0].size();
  std::vector<double> interleaved(nFrames * audio.channels.size());
  for (size_t i = 0; i < nFrames; ++i)
  {
    for (size_t c = 0; c < audio.channels.size(); ++c)
      interleaved[i * audio.channels.size() + c] = audio.channels[c][i];
  }
  // On a short write the exception leaves through SoundFile, which still closes the handle.
  if (sf_writef_double(file.get(), interleaved.data(), static_cast<sf_count_t>(nFrames)) !=
      static_cast<sf_count_t>(nFrames))
    throw std::runtime_error(path + ": " + sf_strerror(file.get()));
}

} // namespace vst3host
