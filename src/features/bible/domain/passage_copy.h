#pragma once

#include <QList>
#include <QString>

#include <optional>

// The texts of copying and sharing a passage from the reader: references, the clipboard
// text, the part of a range that fits a share card and the link back into the app.

// "John 3:16".
QString singleVerseReference(const QString &bookName, int chapter, int verse);
// "John 3:16–17" (an en dash), also when first and last are one verse.
QString verseRangeReference(const QString &bookName, int chapter, int firstVerse, int lastVerse);
// The reference with " (<edition label>)" for a publisher-licensed translation.
QString copiedReference(const QString &reference, const QString &translationId);
// A double quote, the text, a double quote, " - " and the reference.
QString copiedPassageText(const QString &text, const QString &reference);
// What a card names the translation by: its edition label, else its abbreviation, else
// the id of a translation the table lacks.
QString shareTranslationLabel(const QString &translationId);

// A book id as words: "1-john" → "1 John", "song-of-songs" → "Song of Songs".
QString formatBookName(const QString &bookId);

// "Trimmed to fit the card: <reference>. The last verse didn't fit." / "The last N verses".
QString shareTrimNotice(const QString &cardReference, int cutVerses);

// The web link that opens the passage in the app: "/open" with to=bible, book, chapter,
// verse and translation, in that order.
QString passageShareLink(const QString &bookId, int chapter, const QString &translationId, int verse);

// A verse range within one chapter of one translation.
struct StudyRange
{
    QString translationId;
    QString bookId;
    int chapter = 0;
    int firstVerse = 0;
    int lastVerse = 0;

    bool operator==(const StudyRange &) const = default;
};

// Where a selected word stands.
struct SelectedWordPlace
{
    QString translationId;
    QString bookId;
    int chapter = 0;
    int verse = 0;
};

enum class StudyRangeFailure { none, noSelection, acrossChapters };
struct StudyRangeAnswer
{
    std::optional<StudyRange> range;
    StudyRangeFailure failure = StudyRangeFailure::none;
};

// The verses the selections span, in the first selection's book, chapter and translation;
// words in two chapters give no range.
StudyRangeAnswer studyRangeOf(const QList<SelectedWordPlace> &selections);
// The same for the word sheet: none across chapters and none within one verse.
std::optional<StudyRange> multiVerseRangeOf(const QList<SelectedWordPlace> &selections);
