#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// One word the reader has selected for word study, and the ids that name verses and words
// across the reader: a verse is "book:chapter:verse", a word is the verse id, "|" and the
// token's index in the verse's token list. Selection, bands, handles and alignment groups
// are all keyed by these ids.
struct WordStudySelection
{
    QString interactionId = {};
    QString translationId;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // The token's text as shown.
    QString word = {};
    // How many earlier words of the verse share the word's normalised form.
    int occurrence = 0;
    int tokenIndex = 0;

    // The same word looked up in another translation.
    WordStudySelection copyWith(const QString &otherTranslationId) const;

    bool operator==(const WordStudySelection &) const = default;
};

// The earliest and latest selected words in reading order (one word: both the same).
struct VerseSelectionBounds
{
    WordStudySelection first;
    WordStudySelection last;
};

// Inclusive token indexes within one verse.
struct SelectedTokenRange
{
    int start = 0;
    int end = 0;

    bool operator==(const SelectedTokenRange &) const = default;
};

struct VerseReference
{
    QString bookId;
    int chapter = 0;
    int verse = 0;

    bool operator==(const VerseReference &) const = default;
};

QString buildVerseInteractionId(const QString &bookId, int chapter, int verse);
QString buildWordInteractionId(const QString &verseId, int tokenIndex);
// Splits at the last ":" and the one before it, so a book id may itself hold ":". Null
// for an empty book id or parts that are not integers.
std::optional<VerseReference> parseVerseInteractionId(QStringView verseId);
// Whether `wordId` names a word of `verseId`.
bool isWordOfVerse(QStringView wordId, QStringView verseId);

// Reading order of two positions: books in canonical order (books outside the table after
// it, by id), then chapter, verse and token index. Negative, zero or positive.
int compareReadingPosition(
    const QString &bookA, int chapterA, int verseA, int tokenA, const QString &bookB, int chapterB, int verseB, int tokenB);
int compareSelectionPosition(const WordStudySelection &a, const WordStudySelection &b);
// The canonical rank used by the order above.
int canonicalBookRank(const QString &bookId);
