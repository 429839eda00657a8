#pragma once

#include "lemma_glosses.h"
#include "sblgnt_converter.h"
#include "strong_aggregates.h"
#include "strongs_dictionary.h"

#include <QHash>
#include <QList>
#include <QString>

// The glosses of the tagged Greek words, read beside the KJV's own tagging of the same
// verses. A lemma's gloss alone misleads for the forms Strong numbers apart from their
// lemma: the edition files ἡμῶν under ἐγώ (G1473, "I") while the KJV and the lexicon
// give it G2257 ("our, us, we"). So a word whose form is the headword of another entry,
// and which the KJV tags with that entry wherever the form stands for the lemma, is
// glossed from that entry. Then, per verse, a number the verse's Greek holds once and
// the KJV renders there by one tagged word takes that word ("us" for ἡμῶν in Romans
// 8:32); any other word takes its number's gloss. Where the KJV tags a lemma in fewer
// than a quarter of its places (the article, whose "the" the KJV leaves untagged and
// whose tagged places are its pronoun uses, "which" and "that"), its counts are the
// exceptions, and the gloss is the lexicon's first rendering instead. Read-only once
// built, so the book converters' threads share it.
class KjvVerseGlosses
{
public:
    struct Word
    {
        QString gloss;
        // The number the gloss was read for: the form's own entry or the word's lemma.
        QString strong;
    };

    // `kjv` holds the KJV's verses with their tagged words, by book id, in the edition's
    // numbering (an empty list gives every word its number's gloss); what is needed of it
    // is copied. `numbers` must outlive this.
    KjvVerseGlosses(const QList<GreekNewTestament::TaggedBook> &greek, const StrongAggregates::Books &kjv, const StrongsDictionary &lexicon,
        const LemmaGlosses &numbers);

    // One gloss per word of the verse, in order; a word without a number gets none.
    QList<Word> verse(const QString &bookId, int chapter, int verse, const QList<GreekNewTestament::TaggedWord> &words) const;

    // The number whose gloss a word of `lemma` written `form` takes.
    QString numberFor(const QString &lemma, const QString &form) const;

private:
    QString numberGloss(const QString &strong) const;

    const LemmaGlosses &m_numbers;
    QHash<QString, QString> m_formNumbers; // lemma + '|' + folded form -> number
    QHash<QString, int> m_occurrences; // Greek words per lemma number
    // "book c:v" -> number -> the KJV's words tagged with it there, in order.
    QHash<QString, QHash<QString, QStringList>> m_kjvWords;
};
