/*
 * Writes and reads the parameter values and the remembered editor size that a plug-in's saved
 * state carries, and checks a restored size against the editor's limits. Parameters go out as one
 * double each, in index order. The editor size goes as width, height, then scale. Each reader
 * starts at a given position and returns the position after what it read.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/toolkit/IPluginBase.h"

namespace iplug {

bool IPluginBase::SerializeParams(IByteChunk& chunk) const
{
  bool grew = true;
  // Put runs before `grew` is tested, so a failed value does not stop the remaining ones from
  // being tried; `grew` only records whether all of them fit.
  for (const double value : LatestParamValues())
    grew = chunk.Put(&value) >= 0 && grew;
  return grew;
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos)
{
  int pos = startPos;
  std::vector<double> values;
  values.reserve(static_cast<size_t>(NParams()));
  // Reading stops at the first negative position from Get. Each value read is clamped by its
  // parameter's Constrain, and the whole set is restored in one call.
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
  const EditorSize size = GetEditorSizeToSave();
  const bool grew = chunk.Put(&size.width) >= 0;
  return chunk.Put(&size.height) >= 0 && chunk.Put(&size.scale) >= 0 && grew;
}

int IPluginBase::ReadEditorState(const IByteChunk& chunk, int startPos)
{
  EditorSize size;
  int pos = chunk.Get(&size.width, startPos);
  pos = chunk.Get(&size.height, pos);
  pos = chunk.Get(&size.scale, pos);

  // A damaged or foreign prefix would give the host a window it cannot make.
  const bool nothingRemembered = size.width == 0 && size.height == 0 && size.scale == 0.0f;
  // An all-zero record means no size was saved and passes as is. Any other record must match the
  // editor's own width and height and have a finite scale inside the allowed range.
  if (nothingRemembered || CanHaveEditorSize(size))
    RestoreEditorSize(size);
  return pos;
}

float IPluginBase::GetMinEditorScale() const
{
  // With a 400x300 editor and a 200x200 minimum, this is max(0.5, 0.667) = 0.667, the smallest
  // scale that satisfies both minimums.
  return std::max(static_cast<float>(mMinWidth) / mEditorWidth, static_cast<float>(mMinHeight) / mEditorHeight);
}

float IPluginBase::GetMaxEditorScale() const
{
  // With an 800x450 maximum and a 400x300 editor, this is min(2.0, 1.5) = 1.5, so neither maximum
  // is exceeded.
  return std::min(static_cast<float>(mMaxWidth) / mEditorWidth, static_cast<float>(mMaxHeight) / mEditorHeight);
}

bool IPluginBase::CanHaveEditorSize(const EditorSize& size) const
{
  return size.width == mEditorWidth && size.height == mEditorHeight && std::isfinite(size.scale) &&
         size.scale >= GetMinEditorScale() && size.scale <= GetMaxEditorScale();
}

} // namespace iplug
