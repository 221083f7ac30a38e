#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace iplug {

// A parameter's text fields hold at most this many bytes, the terminating zero included.
constexpr int kParamTextSize = 32;

// Maps a plain value onto 0..1 and back. Each parameter owns its own copy.
class IParamShape
{
public:
  virtual ~IParamShape() = default;
  virtual std::unique_ptr<IParamShape> Clone() const = 0;
  virtual double ToNormalized(double value, double min, double max) const = 0;
  virtual double FromNormalized(double normalized, double min, double max) const = 0;
};

class ShapeLinear final : public IParamShape
{
public:
  std::unique_ptr<IParamShape> Clone() const override;
  double ToNormalized(double value, double min, double max) const override;
  double FromNormalized(double normalized, double min, double max) const override;
};

class ShapePowCurve final : public IParamShape
{
public:
  explicit ShapePowCurve(double exponent) : mExponent(exponent) {}
  std::unique_ptr<IParamShape> Clone() const override;
  double ToNormalized(double value, double min, double max) const override;
  double FromNormalized(double normalized, double min, double max) const override;
  double Exponent() const { return mExponent; }

private:
  double mExponent;
};

class IParam
{
public:
  enum EParamType { kTypeNone = 0, kTypeBool = 1, kTypeInt = 2, kTypeEnum = 3, kTypeDouble = 4 };
  enum EParamUnit { kUnitCustom = 21 };
  enum EFlags { kFlagsNone = 0, kFlagCannotAutomate = 1, kFlagStepped = 2 };

  struct ValueText
  {
    double value;
    char text[kParamTextSize];
  };

  // Reserved for a custom value display; no parameter of ours has one.
  using DisplayFunc = void (*)(double value, std::string& display);

  IParam();
  IParam(const IParam&) = delete;
  IParam& operator=(const IParam&) = delete;

  void DefineDoubleParam(const char* name, double defaultValue, double min, double max, double step,
                         const char* label, int flags, const char* group, const IParamShape& shape,
                         EParamUnit unit, DisplayFunc displayFunc);
  void DefineIntParam(const char* name, int defaultValue, int min, int max, const char* label,
                      int flags, const char* group);
  void AddValueText(double value, const char* text);

  // The write rule: stepped values round to the step (halves away from zero),
  // then every value is clamped. A NaN stands for no usable value: the
  // parameter takes its default instead.
  double Constrain(double value) const;
  void Set(double value) { mValue.exchange(Constrain(value)); }
  void SetNormalized(double normalized) { Set(FromNormalized(normalized)); }
  double Value() const { return mValue.load(std::memory_order_relaxed); }

  double ToNormalized(double value) const;
  double FromNormalized(double normalized) const;
  double GetNormalized() const { return ToNormalized(Value()); }
  double GetDefault(bool normalized = false) const;

  // The text a host or the editor shows for a value; the label is not part of it.
  std::string GetDisplay(double value, bool withDisplayText = true) const;
  std::string GetDisplay(bool withDisplayText = true) const { return GetDisplay(Value(), withDisplayText); }
  // Value text or number, then the unit label after a space unless a value text applied.
  void GetDisplayWithLabel(std::string& display, bool withDisplayText = true) const;
  double StringToValue(const char* text) const;
  const char* GetDisplayText(double value) const;

  EParamType Type() const { return mType; }
  EParamUnit Unit() const { return mUnit; }
  const char* GetName() const { return mName; }
  const char* GetLabel() const { return mLabel; }
  const char* GetGroup() const { return mGroup; }
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetRange() const { return mMax - mMin; }
  double GetStep() const { return mStep; }
  int GetDisplayPrecision() const { return mDisplayPrecision; }
  int GetFlags() const { return mFlags; }
  bool GetStepped() const { return (mFlags & kFlagStepped) != 0; }
  bool GetCanAutomate() const { return (mFlags & kFlagCannotAutomate) == 0; }
  const IParamShape& GetShape() const { return *mShape; }
  int NumDisplayTexts() const { return static_cast<int>(mValueTexts.size()); }
  const ValueText& GetDisplayTextAtIdx(int index) const { return mValueTexts[static_cast<size_t>(index)]; }
  DisplayFunc GetDisplayFunc() const { return mDisplayFunc; }

private:
  EParamType mType = kTypeNone;
  EParamUnit mUnit = kUnitCustom;
  std::atomic<double> mValue{0.0};
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  int mDisplayPrecision = 0;
  int mFlags = kFlagsNone;
  char mName[kParamTextSize] = {};
  char mLabel[kParamTextSize] = {};
  char mGroup[kParamTextSize] = {};
  std::unique_ptr<IParamShape> mShape;
  std::vector<ValueText> mValueTexts;
  DisplayFunc mDisplayFunc = nullptr;
};

// Appends the parameter's display text and, where no value text applied, its unit label.
void FormatDisplayWithLabel(const IParam& param, std::string& text);

} // namespace iplug
