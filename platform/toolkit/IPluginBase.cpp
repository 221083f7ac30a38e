/*
 * Copies the plug-in's identity and editor settings from the configuration record. A negative
 * preset count gives no presets, and each preset starts named "empty". Editor size limits given in
 * reverse order are swapped, so a min of 800 and a max of 400 become 400 and 800.
 */
#include "platform/toolkit/IPluginBase.h"

#include <algorithm>

namespace iplug {

IPluginBase::IPluginBase(const PluginConfig& config)
  : IGEditorDelegate(config.parameterCount)
  , mPluginName(config.effectName)
  , mProductName(config.productTitle)
  , mMfrName(config.makerName)
  , mVersion(config.versionNumber)
  , mUniqueID(config.effectCode)
  , mMfrID(config.makerCode)
  , mBundleID(config.bundleIdentifier)
  , mHasUI(config.hasEditor)
  , mStateChunks(config.savesStateChunk)
  , mHostResize(config.hostResizesEditor)
  , mPresetNames(static_cast<size_t>(std::max(0, config.presetCount)), "empty")
  , mEditorWidth(config.editorWidth)
  , mEditorHeight(config.editorHeight)
  , mMinWidth(std::min(config.editorMinWidth, config.editorMaxWidth))
  , mMaxWidth(std::max(config.editorMinWidth, config.editorMaxWidth))
  , mMinHeight(std::min(config.editorMinHeight, config.editorMaxHeight))
  , mMaxHeight(std::max(config.editorMinHeight, config.editorMaxHeight))
{
}

} // namespace iplug
