#pragma once

#include "shared/state/app_colors.h"
#include "shared/state/interpretive_sense_color.h"
#include "utils/color.h"

#include <QString>

// The colour of a sense on the word maps of interpretive analyses: the interpretive
// table's, and for a key outside it the palette's primary colour as it is when asked,
// since palettes change while views live.
inline Color analysisSenseColor(const QString &key)
{
    return InterpretiveSenseColors::listed(key).value_or(AppColors::primary());
}
