#pragma once
// The colour presets that assigning ButtonStyle or ButtonTheme applies once.
#include "controls/button/ButtonProperties.h"

namespace ButtonPresets {

// The three face colours of the style (and a fill for two styles); Custom and
// unknown styles change nothing.
void ApplyStyle(ButtonProperties& properties);
// The three face colours and one colour for all three borders; NoTheme and unknown
// themes change nothing.
void ApplyTheme(ButtonProperties& properties);

} // namespace ButtonPresets
