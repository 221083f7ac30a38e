/*
 * Streams a file through one libsndfile handle held from construction to destruction,
 * de-interleaving each piece into the caller's channel buffers by way of a reused scratch buffer.
 */
#include "tools/host/AudioFileReader.h"

#include <stdexcept>

namespace vst3host {

AudioFileReader::AudioFileReader(const std::string& path)
  : mPath(path)
{
  mFile = sf_open(path.c_str(), SFM_READ, &mInfo);
  if (mFile == nullptr)
    throw std::runtime_error(path + ": " + sf_strerror(nullptr));
}

AudioFileReader::~AudioFileReader() { sf_close(mFile); }

size_t AudioFileReader::Read(std::vector<std::vector<double>>& channels, size_t nFrames)
{
  const size_t nChannels = static_cast<size_t>(mInfo.channels);
  mInterleaved.resize(nFrames * nChannels);
  size_t nRead = 0;
  // sf_readf_double may return fewer frames than asked before the end, so reading repeats until
  // the request is met or a call returns nothing.
  while (nRead < nFrames)
  {
    const sf_count_t n = sf_readf_double(mFile, mInterleaved.data() + nRead * nChannels,
                                         static_cast<sf_count_t>(nFrames - nRead));
    if (sf_error(mFile) != SF_ERR_NO_ERROR)
      throw std::runtime_error(mPath + ": " + sf_strerror(mFile));
    if (n <= 0)
      break;
    nRead += static_cast<size_t>(n);
  }
  // Only the first nRead samples of each channel are overwritten; the rest keep their old
  // contents.
  for (size_t i = 0; i < nRead; ++i)
  {
    for (size_t c = 0; c < nChannels; ++c)
      channels[c][i] = mInterleaved[i * nChannels + c];
  }
  return nRead;
}

} // namespace vst3host
