#pragma once

#include <QString>

#include <optional>

class BibleJsonService;

// A Bible reference recognised in the search box: a chapter, a verse range within it, or
// only a book name (then chapter 1 and no verses).
struct BibleSearchReference
{
    QString bookId;
    QString bookName;
    int chapter = 1;
    // Both absent for a whole chapter.
    std::optional<int> verseStart = {};
    std::optional<int> verseEnd = {};
    bool bookOnly = false;

    // "John 3:16", "John 3", "Jude 1:5", "Ruth 1:1–3"; the book name alone when book-only.
    QString label() const;

    bool operator==(const BibleSearchReference &) const = default;
};

// The reference typed into the search box of a translation, or none. The book must be in
// the translation's loaded book index (else the KJV's; nothing is loaded here) and the
// chapter within the book; verses count only when the text has ":" or the book has one
// chapter. Text the reference parser does not read can still name a book: its letters and
// digits (three or more) equal a book name's, with or without a final "s" on either side.
std::optional<BibleSearchReference> parseBibleSearchReference(const QString &text, const QString &translationId);
std::optional<BibleSearchReference> parseBibleSearchReference(
    const QString &text, const QString &translationId, const BibleJsonService &texts);
