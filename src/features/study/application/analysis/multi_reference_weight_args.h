#pragma once

#include "models/study_records.h"

#include <QList>
#include <QString>

// One reference given to the multi-reference synthesis: its display label, its book (an
// id or a name; may be empty), chapter and verses (the last equal to the first for one
// verse), the kind of its link to the source and its text (empty: the synthesis reads it).
struct MultiRefInput
{
    QString label;
    QString bookId;
    int chapter = 0;
    int verse = 0;
    int verseEnd = 0;
    ReferenceType type = ReferenceType::parallel;
    QString text;

    bool operator==(const MultiRefInput &) const = default;
};

// What the multi-reference synthesis sheet is opened with: the references, the source's
// book id, chapter, label and first verse, the translation and the mode ("deep": each
// reference weighed plus the aggregate; "quick": the aggregate only).
struct MultiReferenceWeightArgs
{
    QList<MultiRefInput> refs;
    QString sourceBookId;
    int sourceChapter = 0;
    QString sourceRef;
    int sourceVerse = 0;
    QString translationId;
    QString mode = QStringLiteral("deep");
    // 0, or a value not above sourceVerse: the source is its first verse alone.
    int sourceVerseEnd = 0;

    bool operator==(const MultiReferenceWeightArgs &) const = default;
};
