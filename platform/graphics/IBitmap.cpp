#include "platform/graphics/IBitmap.h"

#include <stb/stb_image.h>

#include <atomic>

namespace iplug {

IBitmap::IBitmap(std::shared_ptr<const BitmapData> data, int nFrames, bool framesAreHorizontal, int scale,
                 std::string resourceName)
  : mData(std::move(data))
  , mN(mData ? nFrames : 0)
  , mFramesAreHorizontal(framesAreHorizontal)
  , mScale(scale)
  , mResourceName(std::move(resourceName))
{
  if (mData && scale > 0)
  {
    mW = mData->width / scale;
    mH = mData->height / scale;
  }
}

// The division by the frame count is guarded: an image that failed to load
// has no frames, and its controls then simply cover nothing.
int IBitmap::FW() const
{
  if (mN <= 0)
    return 0;
  return mFramesAreHorizontal ? mW / mN : mW;
}

int IBitmap::FH() const
{
  if (mN <= 0)
    return 0;
  return mFramesAreHorizontal ? mH : mH / mN;
}

int IBitmap::FramePixelWidth() const
{
  if (mN <= 0 || !mData)
    return 0;
  return mFramesAreHorizontal ? mData->width / mN : mData->width;
}

int IBitmap::FramePixelHeight() const
{
  if (mN <= 0 || !mData)
    return 0;
  return mFramesAreHorizontal ? mData->height : mData->height / mN;
}

std::shared_ptr<BitmapData> DecodeImage(const unsigned char* bytes, size_t size)
{
  static std::atomic<uint64_t> nextId{1};

  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* decoded = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
  if (!decoded)
    return nullptr;

  auto data = std::make_shared<BitmapData>();
  data->width = width;
  data->height = height;
  data->pixels.assign(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(decoded);

  // Premultiplied, so that filtering and mipmaps do not darken soft edges.
  for (size_t i = 0; i < data->pixels.size(); i += 4)
  {
    const unsigned alpha = data->pixels[i + 3];
    for (size_t c = 0; c < 3; ++c)
      data->pixels[i + c] = static_cast<uint8_t>((data->pixels[i + c] * alpha + 127) / 255);
  }
  data->id = nextId.fetch_add(1);
  return data;
}

} // namespace iplug
