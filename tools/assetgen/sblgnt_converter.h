#pragma once

#include "generated_bible.h"
#include "greek_lemma_strongs.h"
#include "lemma_glosses.h"
#include "morphgnt_reader.h"

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <map>

class KjvVerseGlosses;

// The SBL Greek New Testament in two forms, both in the common English (KJV) numbering:
// the reading text "sblgnt" (a downloadable translation pack) and the tagged text TAGNT,
// per book chapter → verse → rows [raw word, Strong's number or null, TAGNT code, gloss,
// transliteration, editions]. The raw word is the form, then "\" and the punctuation the
// edition prints after it ("κόσμον\,").
struct GreekNewTestament
{
    GeneratedTranslation reading;
    struct TaggedWord
    {
        QString form;
        QString punctuation;
        QString strong; // empty: no number
        QString code;
    };
    struct TaggedBook
    {
        QString bookId;
        std::map<int, std::map<int, QList<TaggedWord>>> chapters;
    };
    QList<TaggedBook> tagged;
    int tokens = 0;
    int numbered = 0;
    // For the manifest: counts, the numbering decisions, the verses the edition does
    // not have and the lemmas left without a number, most frequent first.
    Json report;
};

// The verse counts per chapter of a book in the KJV numbering, by book id.
using VerseCounts = std::function<QList<int>(const QString &bookId)>;

// Throws std::runtime_error when a verse the numbering table moves is not where the table
// expects it, or a verse falls outside the KJV numbering.
GreekNewTestament convertGreekNewTestament(
    const MorphGntText &text, const GreekLemmaStrongs &strongs, const QString &source, const VerseCounts &kjvVerseCounts);

// A tagged book's file, the transliterations looked up by number, the glosses too or,
// given `verseGlosses`, read beside the KJV's verse. The one edition is every edition:
// each row's mask is 511.
QByteArray greekTaggedBookJson(
    const GreekNewTestament::TaggedBook &book, const LemmaGlosses &glosses, const KjvVerseGlosses *verseGlosses = nullptr);

// The word as the reading text prints it: the edition's apparatus signs (⸀ ⸁ ⸂ ⸃ ⸄ ⸅ and
// the digit that numbers a repeated ⸀) left out, punctuation kept.
QString sblgntReadingWord(const QString &printed);
// The word as a token: also without the punctuation around it; an elision mark stays ("δι’").
QString sblgntTokenForm(const QString &printed);
