#include <cmath>
#include <vector>

#include "platform/toolkit/IPluginBase.h"

namespace iplug {

bool IPluginBase::SerializeParams(IByteChunk& chunk) const
{
  bool grew = true;
  for (const double value : LatestParamValues())
    grew = chunk.Put(&value) >= 0 && grew;
  return grew;
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos)
{
  int pos = startPos;
  std::vector<double> values;
  values.reserve(static_cast<size_t>(NParams()));
  for (int i = 0; i < NParams() && pos >= 0; ++i)
  {
    double value = 0.0;
    pos = chunk.Get(&value, pos);
    values.push_back(GetParam(i)->Constrain(value));
  }
  RestoreParamValues(values);
  return pos;
}

bool IPluginBase::WriteEditorState(IByteChunk& chunk) const
{
  int width = mLastWidth;
  int height = mLastHeight;
  float scale = mLastScale;
  GetOpenEditorSize(width, height, scale);
  const bool grew = chunk.Put(&width) >= 0;
  return chunk.Put(&height) >= 0 && chunk.Put(&scale) >= 0 && grew;
}

int IPluginBase::ReadEditorState(const IByteChunk& chunk, int startPos)
{
  int width = 0;
  int height = 0;
  float scale = 0.0f;
  int pos = chunk.Get(&width, startPos);
  pos = chunk.Get(&height, pos);
  pos = chunk.Get(&scale, pos);

  // A scale that is not a finite number is no usable scale.
  if (!std::isfinite(scale))
    scale = 0.0f;

  int openWidth, openHeight;
  float openScale;
  if (GetOpenEditorSize(openWidth, openHeight, openScale))
  {
    if (width != 0 && height != 0 && scale != 0.0f)
      ResizeGraphics(width, height, scale);
  }
  else
  {
    mLastWidth = width;
    mLastHeight = height;
    mLastScale = scale;
  }
  return pos;
}

} // namespace iplug
