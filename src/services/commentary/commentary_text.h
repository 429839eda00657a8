#pragma once

#include <QString>

// The one clean-up of a commentator's text before it is shown or copied: line ends made
// plain, typographic dashes, quotes and ellipses turned into plain ones, control and
// zero-width characters dropped, text whose UTF-8 was read as Latin-1 repaired when that
// makes it better, runs of blanks folded, the "French Tr." marker of translated works
// removed, and at most one empty line kept between paragraphs.
QString sanitizeCommentaryText(const QString &text);

// How many signs of UTF-8 read as Latin-1 the text shows: "Ã", "Â", "â€™", "â€œ", "â€"
// and the replacement character, counted without overlap ("â€™" counts once).
int mojibakeScore(const QString &text);
