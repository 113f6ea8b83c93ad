#pragma once
// The stored properties of one progress bar, as the painter reads them.
#include "controls/progressbar/ProgressBarEnums.h"

#include <QString>
#include <cstdint>

struct ProgressBarProperties {
    std::int32_t value = 0;
    std::int32_t max = 0;
    std::int32_t min = 0;
    std::int32_t roundedValue = 0;
    bool enabled = false;
    U_Themes theme {};
    U_TextStyles textStyle {};
    U_OrientationsS orientations {};
    U_TextAlignments textAlignment {};
    QString text;
    OvColor textEffectColor = 0;
    U_TextEffects textEffect {};
    OvColor textForeColor = 0;
    OvColor customeColor1 = 0;
    OvColor customeColor2 = 0;
};
