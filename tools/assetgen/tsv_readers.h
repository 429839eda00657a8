#pragma once

#include "generated_bible.h"

#include <QString>

// Verse-per-line tables staged beside the project. Both editions keep their own
// numbering: nothing is split, merged or invented to fit another scheme.

// The Clementine Vulgate: columns order, book (USFM), abbreviation, Latin name, chapter,
// verse, plain text, marked text. The marked text carries "\" (paragraph break), "[" and
// "]" (a poetry block), "/" (end of a poetic line) and "<...>" (speaker, acrostic letter or
// prologue labels, which are not verse text).
GeneratedTranslation readVulgateTsv(const QString &path, const QString &source);

// The Geneva Bible of 1599: columns book (USFM), OSIS book, chapter, verse, text, slot of
// the module it came from. The table carries no paragraph or poetry marks.
GeneratedTranslation readGenevaTsv(const QString &path, const QString &source);
