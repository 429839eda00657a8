#pragma once

#include <QString>

// The Strong's numbers of the words of source-language verses, read from tagged text.
class TaggedTextService
{
public:
    // The one folding of Greek and Hebrew words for comparison: Hebrew keeps its bare
    // consonants; Greek becomes unaccented lower-case letters (final sigma as sigma),
    // and everything that is not a Greek letter is dropped.
    static QString normalizeAncient(const QString &text);
    // True when the text holds any Greek, Greek Extended or Hebrew character.
    static bool hasAncientScript(const QString &text);
};
