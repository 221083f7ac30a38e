#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace iplug {

// Decoded pixels of one image, RGBA with premultiplied alpha, top row first.
// Shared by every bitmap record loaded from the same resource.
struct BitmapData
{
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  // Tells renderers apart images that may reuse an address.
  uint64_t id = 0;
};

// A film strip as the controls see it: its size in points (its pixel size
// divided by the scale it was stored at, truncated), its frame count and the
// direction in which its frames are stacked. An empty bitmap has no size, no
// frames and no pixels.
class IBitmap
{
public:
  IBitmap() = default;
  IBitmap(std::shared_ptr<const BitmapData> data, int nFrames, bool framesAreHorizontal, int scale,
          std::string resourceName);

  int W() const { return mW; }
  int H() const { return mH; }
  int N() const { return mN; }
  bool GetFramesAreHorizontal() const { return mFramesAreHorizontal; }
  int GetScale() const { return mScale; }
  const std::string& GetResourceName() const { return mResourceName; }
  bool IsValid() const { return mData != nullptr && mN > 0; }

  // One frame in points; 0 for an empty bitmap.
  int FW() const;
  int FH() const;

  // One frame in the stored image's pixels.
  int FramePixelWidth() const;
  int FramePixelHeight() const;
  const BitmapData* GetData() const { return mData.get(); }
  const std::shared_ptr<const BitmapData>& GetSharedData() const { return mData; }

private:
  std::shared_ptr<const BitmapData> mData;
  int mW = 0;
  int mH = 0;
  int mN = 0;
  bool mFramesAreHorizontal = false;
  int mScale = 0;
  std::string mResourceName;
};

// Decodes a PNG held in memory; null when it is no image.
std::shared_ptr<BitmapData> DecodeImage(const unsigned char* bytes, size_t size);

} // namespace iplug
