#pragma once

#include <string>
#include <vector>

namespace vst3host {

// Audio of a WAV or FLAC file, one vector of samples per channel.
struct AudioFile
{
  std::vector<std::vector<double>> channels;
  int sampleRate = 0;
};

// Throw std::runtime_error with libsndfile's reason when the file cannot be read or written.
AudioFile ReadAudioFile(const std::string& path);
// The format follows the name: FLAC at 24 bits for ".flac", else WAV of 32-bit floats, which
// keeps whatever an equaliser's boost takes above full scale.
void WriteAudioFile(const std::string& path, const AudioFile& audio);

} // namespace vst3host
