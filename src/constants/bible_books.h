#pragma once

#include "constants/study_language.h"

#include <QList>
#include <QString>

// The one canonical order of the 66 books, independent of any translation, with the
// division, English citation name and Spanish name and abbreviation of each book.

enum class BibleCanonDivision {
    pentateuch,
    historical,
    wisdomPoetry,
    majorProphets,
    minorProphets,
    gospelsAndActs,
    paulineEpistles,
    generalEpistles,
    other,
};

// "Pentateuch", "Wisdom & Poetry", ...
QString label(BibleCanonDivision division);
// The enumerator's own name, as requests to the backend carry it: "pentateuch",
// "wisdomPoetry", ...
QString enumeratorName(BibleCanonDivision division);
// 0 Old Testament, 1 New Testament, 2 neither (only `other`).
int testamentGroup(BibleCanonDivision division);

// One row of the book table, in canonical order.
struct BibleBookEntry
{
    QString id;
    // The English name as usually printed ("1 Samuel", "Song of Solomon").
    QString englishName;
    QString abbreviation;
    BibleCanonDivision division;
    QString spanishAbbreviation;
    QString spanishName;
    // "OT" for the first 39 books, "NT" for the rest.
    QString testament;
    // 1-based canonical position.
    int order;
};

// The 66 rows in canonical order.
const QList<BibleBookEntry> &bibleBookTable();
// The row of an exact book id, or null.
const BibleBookEntry *bibleBookEntry(const QString &bookId);

// English citation names mapped to book ids: the 66 printed names plus "Psalm" and
// "Song of Songs".
struct BookCitationName
{
    QString name;
    QString bookId;
};
const QList<BookCitationName> &englishCitationNames();

// The division of a book id, compared without case; `other` for an unknown id.
BibleCanonDivision divisionForBookId(const QString &bookId);

// The Spanish name for `es` when the id is known, else the English name given.
QString bookNameIn(StudyLanguage language, const QString &bookId, const QString &englishName);
// The Spanish abbreviation for `es` (empty for an unknown id); always empty for `en`.
QString bookAbbrIn(StudyLanguage language, const QString &bookId);

// Replaces the English book name at the start of a citation with its Spanish name
// ("Psalms 23" → "Salmos 23", "Psalm 23" → "Salmo 23"). English citations, and citations
// that begin with no known name followed by a blank, come back as given.
QString localizeCitation(const QString &citation, StudyLanguage language);
