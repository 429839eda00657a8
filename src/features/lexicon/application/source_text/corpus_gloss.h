#pragma once

#include <QList>
#include <QString>

// One piece of a tagged word's gloss: words of the translation itself, or words the
// translators supplied (square brackets in the data), which views set apart.
struct GlossSpan
{
    QString text;
    bool supplied = false;

    // The text, in square brackets when supplied.
    QString toString() const;

    bool operator==(const GlossSpan &) const = default;
};

// The English glosses of the tagged Hebrew and Greek text, read as the data writes them:
// "/" between the glosses of a word's parts (its morphemes), supplied words in square
// brackets, untranslated ones in angle brackets, runs of white space as one space. Pure
// functions that never fail.
namespace CorpusGloss {

// The gloss's spans: the parts' spans joined by "/ ", angle-bracket pieces left out,
// square-bracket pieces supplied, each part trimmed at its ends. A piece of the same kind
// as the span before extends it, and loses its leading white space when that span ends in
// a space: "in/ [the] beginning" gives "in/ ", "the" (supplied) and " beginning". An empty
// gloss gives no span.
QList<GlossSpan> spans(const QString &gloss);

// The spans' texts run together, brackets dropped: "in/ the beginning".
QString plain(const QString &gloss);

// Not blank, yet nothing but untranslated pieces ("<obj.>").
bool isUntranslated(const QString &gloss);

} // namespace CorpusGloss
