#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/IByteChunk.h"
#include "platform/toolkit/IGEditorDelegate.h"
#include "platform/toolkit/PluginConfig.h"

namespace iplug {

// What every plug-in is, whatever its format: its identity from the
// configuration record, its presets and its editor's size limits.
class IPluginBase : public IGEditorDelegate
{
public:
  explicit IPluginBase(const PluginConfig& config);

  const char* GetPluginName() const { return mPluginName; }
  const char* GetProductName() const { return mProductName; }
  const char* GetMfrName() const { return mMfrName; }
  int GetPluginVersion() const { return mVersion; }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  const char* GetBundleID() const { return mBundleID; }
  bool HasUI() const { return mHasUI; }
  bool DoesStateChunks() const { return mStateChunks; }
  bool GetHostResizeEnabled() const { return mHostResize; }

  int NPresets() const { return static_cast<int>(mPresetNames.size()); }
  const std::string& GetPresetName(int index) const { return mPresetNames.at(static_cast<size_t>(index)); }

  int GetEditorWidth() const { return mEditorWidth; }
  int GetEditorHeight() const { return mEditorHeight; }
  int GetMinWidth() const { return mMinWidth; }
  int GetMaxWidth() const { return mMaxWidth; }
  int GetMinHeight() const { return mMinHeight; }
  int GetMaxHeight() const { return mMaxHeight; }
  // The draw scales at which the editor stays within its size limits on both axes.
  float GetMinEditorScale() const;
  float GetMaxEditorScale() const;
  // Whether the editor can have the size: its own width and height at a finite
  // scale within those.
  bool CanHaveEditorSize(const EditorSize& size) const;

  // Saved state. By default only the parameter values; a plug-in may put
  // more around them.
  virtual bool WriteStateChunk(IByteChunk& chunk) { return SerializeParams(chunk); }
  virtual int ReadStateChunk(const IByteChunk& chunk, int startPos) { return UnserializeParams(chunk, startPos); }

  // Every parameter's newest plain value as a double, in index order (a
  // change still on its way to the audio thread counts). False only when the
  // chunk could not grow.
  bool SerializeParams(IByteChunk& chunk) const;
  // Restores the values written by SerializeParams, then runs the change
  // handler for every parameter, in one step for the audio thread. Returns the position after the values read,
  // or -1 when the data ran out; the first missing value reads as 0.
  int UnserializeParams(const IByteChunk& chunk, int startPos);

  // The editor's width, height and draw scale: the open editor's, or else the
  // remembered ones.
  bool WriteEditorState(IByteChunk& chunk) const;
  // Reads them back when the editor can have that size, or when all three are
  // zero (nothing remembered): resizes an open editor when all three are
  // non-zero, or remembers them for the next opening while no editor is open.
  // Any other size is skipped.
  int ReadEditorState(const IByteChunk& chunk, int startPos);

private:
  const char* mPluginName;
  const char* mProductName;
  const char* mMfrName;
  int mVersion;
  int mUniqueID;
  int mMfrID;
  const char* mBundleID;
  bool mHasUI;
  bool mStateChunks;
  bool mHostResize;
  std::vector<std::string> mPresetNames;
  int mEditorWidth;
  int mEditorHeight;
  int mMinWidth;
  int mMaxWidth;
  int mMinHeight;
  int mMaxHeight;
};

} // namespace iplug
