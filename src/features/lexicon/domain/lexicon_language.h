#pragma once

#include "utils/color.h"

#include <QString>

// How the lexicon screens mark a word's language: an id beginning with "H" is Hebrew,
// any other Greek.
namespace LexiconLanguage {

inline bool isHebrew(const QString &strong)
{
    return strong.startsWith(QLatin1Char('H'));
}

// Hebrew green 0xFF009E73, Greek blue 0xFF0072B2.
inline Color color(bool hebrew)
{
    return Color::argb(hebrew ? 0xFF009E73 : 0xFF0072B2);
}

// "Hebrew · Old Testament" or "Greek · New Testament".
inline QString label(bool hebrew)
{
    return hebrew ? QStringLiteral("Hebrew · Old Testament") : QStringLiteral("Greek · New Testament");
}

} // namespace LexiconLanguage
