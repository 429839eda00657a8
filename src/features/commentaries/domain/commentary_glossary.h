#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

// What a Latin or scholarly abbreviation of the old commentaries stands for.
struct CommentaryGloss
{
    QString expansion; // the abbreviation written out
    QString meaning; // in plain English
};

// The glossary, 17 terms in their table order.
const QList<std::pair<QString, CommentaryGloss>> &commentaryGlossary();
// The gloss of a term of the table, or none.
std::optional<CommentaryGloss> commentaryGlossFor(const QString &term);

// A glossary term found in a text: [start, end) in UTF-16 units.
struct GlossHit
{
    qsizetype start = 0;
    qsizetype end = 0;
    QString term;

    bool operator==(const GlossHit &) const = default;
};

// The pattern of every term, longest first (ties in table order), matched literally and
// case-sensitively; a term never starts right after an ASCII letter or digit, and one
// ending in a letter or digit never runs on into one.
const QString &commentaryGlossPatternText();

// The first occurrence of each term not in `alreadyMarked`, in text order: at most one hit
// per term. "Heb." followed by a number or a roman numeral is the book of Hebrews, no
// gloss, and a later "Heb." may still be one.
QList<GlossHit> findGlosses(const QString &text, const QSet<QString> &alreadyMarked);
