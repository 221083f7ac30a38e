#pragma once

#include <chrono>
#include <string>

#include "platform/graphics/IColor.h"
#include "platform/graphics/IControl.h"
#include "platform/graphics/IText.h"

namespace iplug {

inline constexpr IColor DEFAULT_BUBBLE_FILL = COLOR_WHITE;
inline constexpr IColor DEFAULT_BUBBLE_FRAME = COLOR_BLACK;
constexpr float DEFAULT_BUBBLE_ROUNDNESS = 5.0f;

// The value bubble: a rounded box with a pointer, showing a text next to an
// anchor point. The box holds the content area (the text's extent, at least
// the minimum rectangle) widened by a margin on each side; the pointer spans
// the gap between the box and the anchor.
class IBubbleControl : public IControl
{
public:
  static constexpr float kArrowSize = 5.0f;
  static constexpr float kHorizontalMargin = 4.0f;
  // How long the bubble stays after the last change once no drag holds it.
  static constexpr std::chrono::milliseconds kHoldTime{750};

  explicit IBubbleControl(const IText& text = DEFAULT_TEXT, const IColor& fill = DEFAULT_BUBBLE_FILL,
                          const IColor& frame = DEFAULT_BUBBLE_FRAME, float roundness = DEFAULT_BUBBLE_ROUNDNESS);

  // Above (vertical) or to the right (horizontal) of the anchor, centred on
  // it; on the other side of the caller when the editor has no room there.
  void Show(IControl* caller, float x, float y, const char* text, EDirection direction,
            const IRECT& minimumContentBounds);
  void Hide();

  void Draw(IGraphics& graphics) override;

  bool IsShown() const { return mShown; }
  IControl* GetCaller() const { return mCaller; }
  const std::string& GetText() const { return mStr; }
  const IRECT& GetContentRECT() const { return mContentRECT; }
  float GetArrowTipX() const { return mTipX; }
  float GetArrowTipY() const { return mTipY; }
  std::chrono::steady_clock::time_point GetLastShown() const { return mLastShown; }

  const IText& GetTextStyle() const { return mText; }
  const IColor& GetFillColor() const { return mFill; }
  const IColor& GetFrameColor() const { return mFrame; }
  float GetRoundness() const { return mRoundness; }

private:
  IText mText;
  IColor mFill;
  IColor mFrame;
  float mRoundness;

  bool mShown = false;
  IControl* mCaller = nullptr;
  std::string mStr;
  IRECT mContentRECT;
  EDirection mDirection = EDirection::Vertical;
  float mTipX = 0.0f;
  float mTipY = 0.0f;
  std::chrono::steady_clock::time_point mLastShown{};
};

} // namespace iplug
