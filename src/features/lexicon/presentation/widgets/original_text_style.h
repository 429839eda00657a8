#pragma once

#include "utils/color.h"

#include <QFont>

class ReadingPreferencesStore;

// How the interlinear's text looks: a font, its line height as a multiple of its size, and
// its colour.
struct OriginalTextStyle
{
    QFont font;
    double lineHeight = 1.0;
    Color color;

    bool operator==(const OriginalTextStyle &) const = default;
};

// The English line: 17 px, line height 1.65, in the reader's font family and weight.
OriginalTextStyle originalTextEnglishStyle(const ReadingPreferencesStore &reading);
// Hebrew: 24 px, line height 1.8, in the font the reader's family gives the Hebrew Bible (a
// Hebrew font unless that family has Hebrew); Greek: 20 px, 1.6, in the reader's family.
// Neither takes the reader's weight.
OriginalTextStyle originalTextScriptStyle(const ReadingPreferencesStore &reading, bool hebrew);
