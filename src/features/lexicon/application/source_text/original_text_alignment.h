#pragma once

#include "features/lexicon/data/lexeme_tagged_book.h"
#include "models/bible_models.h"
#include "services/bible/bsb_text_basis.h"
#include "services/word_study/word_study_models.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One token of the English verse: a word, a run of white space or of punctuation, so that
// the row reads exactly as the verse does.
struct AlignedEnglishToken
{
    QString text;
    // False for tokens whose normalised form is empty (spaces, punctuation).
    bool isWord = false;
    // The normalised Strong's id the tagged English edition gives the word; none when it
    // gives none.
    std::optional<QString> strong;

    bool operator==(const AlignedEnglishToken &) const = default;
};

// One Hebrew or Greek word of the tagged text behind the verse.
struct AlignedOriginalToken
{
    // The display form: the tagged form cut at its first backslash, without "/" and
    // without a trailing run of characters that are neither letters nor marks.
    QString text;
    // Normalised ("H0430", "G0025"); empty when the tagged word has none.
    QString strong;
    QString morph;
    QString gloss;
    QString translit;
    // The tagged form ends in a backslash and a maqaf: the word is bound to the next one,
    // and a display appends "־" to `text`.
    bool joinsNext = false;
    // The word's index in the tagged verse's full token list, counted before any filter;
    // skipped punctuation and words of other editions leave gaps.
    int position = 0;
    // The tagged form unchanged.
    QString raw;

    bool operator==(const AlignedOriginalToken &) const = default;
};

// Where an alignment reads its inputs. Each one left out is the app's own: the text
// service's chapters, the word-study service's verse tags, the tagged books and the
// built-in text-basis notes.
struct OriginalTextAlignmentDeps
{
    // The chapter's verses in an edition; may fail.
    std::function<Task<QList<BibleVerseData>>(QString bookId, int chapter, QString translationId)> chapterVerses;
    // "<normalised word>|<occurrence>" -> Strong's id along the tagged English verse.
    std::function<Task<VerseAlignmentMap>(QString bookId, int chapter, QString translationId, int verse)> verseTags;
    // Every word of a tagged book, unfiltered ("TAHOT" or "TAGNT").
    std::function<Task<LexemeBookVerses>(QString bookId, QString corpus)> taggedBook;
    std::function<Task<BsbTextBasis>()> textBasis;
};

// The English words of one verse lined up with the Hebrew or Greek words behind it by
// Strong's numbers: words with equal numbers are partners, in both directions. Computed
// for one verse on demand and never cached; callers keep the one they loaded.
class OriginalTextAlignment
{
public:
    // The tagged English edition that carries the alignment: "bsb", "kjv" or "web".
    QString source;
    // The reader's translation id, unchanged.
    QString translationId;
    // Canonical (English) numbering, also for a reader of a Masoretic-numbered edition.
    int chapter = 0;
    int verse = 0;
    QList<AlignedEnglishToken> english;
    QList<AlignedOriginalToken> original;
    // The words come from "TAHOT"; false for "TAGNT".
    bool isHebrew = false;
    // Only when "bsb" carries a Hebrew verse.
    QList<TextBasisNote> textBasis;

    static inline const QString kHebrewCorpus = LexemeTaggedBook::kHebrew;
    static inline const QString kGreekCorpus = LexemeTaggedBook::kGreek;

    // The alignment of the verse as the reader's translation numbers it, or none when the
    // carrying edition lacks the verse or no tagged text has it. Never throws.
    static Task<std::optional<OriginalTextAlignment>> load(
        QString bookId, int chapter, int verse, QString translationId, OriginalTextAlignmentDeps deps = {});

    // The edition that carries the alignment for a reader translation: "kjv", "bsb" and
    // "web" themselves, else the analysis translation ("kjv" or "bsb").
    static QString sourceFor(const QString &translationId);

    // The English shown is another edition's than the reader's.
    bool englishIsStandIn() const;

    // Ascending indexes into `english` / `original` of the tokens carrying the id; none for
    // the empty id.
    QList<int> englishFor(const QString &strong) const;
    QList<int> originalFor(const QString &strong) const;

    bool operator==(const OriginalTextAlignment &) const = default;
};
