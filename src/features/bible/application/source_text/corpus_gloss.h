#pragma once

#include <QList>
#include <QString>

// One piece of a tagged word's gloss: words of the translation itself, or words the
// translators supplied (square brackets in the data).
struct GlossSpan
{
    QString text;
    bool supplied = false;

    bool operator==(const GlossSpan &) const = default;
};

// The glosses of the tagged text, read as the data writes them: alternatives split by
// "/", supplied words in square brackets, untranslated ones in angle brackets.
//
// Stand-in: the word parse record's own gloss lookups come with it.
namespace CorpusGloss {

// The gloss's pieces: alternatives separated by a "/ " span; angle-bracket pieces left
// out, square-bracket pieces marked supplied, white space runs made one space, each
// alternative trimmed at its ends and pieces of one kind merged. Never fails; an empty
// gloss gives no span.
QList<GlossSpan> spans(const QString &gloss);

// Not blank, yet nothing but untranslated pieces.
bool isUntranslated(const QString &gloss);

} // namespace CorpusGloss
