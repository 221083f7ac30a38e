#pragma once

#include <optional>

#include "tools/art/Canvas.h"
#include "tools/art/Images.h"

namespace art {

// Every control drawn over the background at its place in the editor, seen
// at draw scale 0.5, 1 or 2. With a value, all controls show that normalised
// value; without, each shows its parameter's default.
Canvas drawPreview(const Fonts& fonts, double drawScale, std::optional<double> value);

// The frames of one strip side by side in rows over a plain backdrop.
Canvas drawMontage(const StripSpec& layout, int columns);

}  // namespace art
