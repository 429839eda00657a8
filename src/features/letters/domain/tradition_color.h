#pragma once

#include "utils/color.h"

#include <QString>

// The accent colour of a church tradition, as letters and hymns show it (stripes, badges,
// pills). Names are matched without regard to case or surrounding blanks; an unknown
// tradition takes the default green.
Color traditionColor(const QString &tradition);
