#pragma once

#include "strongs_dictionary.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// What a tagged-text row carries of its lemma: a gloss (the lemma's most frequent KJV
// rendering, else the first of Strong's KJV renderings) and the lexicon's
// transliteration. The KJV's counts are lower-cased; a gloss takes back the lexicon's
// spelling of its words ("god" is "God", "i" is "I"). Read-only once built, so the book
// converters' threads share it.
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
    // The first of Strong's KJV renderings, whatever the KJV's counts say.
    QString lexiconGloss(const QString &strong) const { return m_lexiconGlosses.value(strong); }
    // The words the KJV tags with the number (0 without counts).
    int kjvTokens(const QString &strong) const { return m_kjvTokens.value(strong); }
    // `rendering` with each word spelled as the number's KJV list in the lexicon first
    // spells it, case aside, and a lone "i" as "I"; other words are kept.
    QString spelledAsLexicon(const QString &strong, const QString &rendering) const;

    // The first rendering of Strong's KJV list, without its bracketed parts and the list's
    // marks (":--(be-)love(-ed)." gives "love").
    static QString firstKjvItem(const QString &kjvDef);

private:
    QHash<QString, Gloss> m_glosses;
    QHash<QString, QString> m_lexiconGlosses;
    QHash<QString, QString> m_kjvDefs;
    QHash<QString, int> m_kjvTokens;
};
