#pragma once

#include <string>
#include <vector>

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
