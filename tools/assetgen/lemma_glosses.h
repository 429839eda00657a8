#pragma once

#include "strongs_dictionary.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// What a tagged-text row carries of its lemma: a gloss (the lemma's most frequent KJV
// rendering, else the first of Strong's KJV renderings) and the lexicon's
// transliteration. Read-only once built, so the book converters' threads share it.
class LemmaGlosses
{
public:
    struct Gloss
    {
        QString gloss;
        QString translit;
    };

    // No glosses: every row gets empty texts.
    LemmaGlosses() = default;
    // `kjvAggregates` is the generated strong_index_kjv document (may be empty); either
    // dictionary may be null. Throws FormatError on aggregates that are not JSON.
    LemmaGlosses(const QByteArray &kjvAggregates, const StrongsDictionary *greek, const StrongsDictionary *hebrew);

    Gloss of(const QString &strong) const { return m_glosses.value(strong); }
    int size() const { return int(m_glosses.size()); }

    // The first rendering of Strong's KJV list, without its bracketed parts and the list's
    // marks (":--(be-)love(-ed)." gives "love").
    static QString firstKjvItem(const QString &kjvDef);

private:
    QHash<QString, Gloss> m_glosses;
};
