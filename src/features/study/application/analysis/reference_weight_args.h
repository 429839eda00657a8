#pragma once

#include "models/study_records.h"

#include <QString>

// What the reference-weight analysis of two linked passages is opened with.
struct ReferenceWeightArgs
{
    ReferenceType type = ReferenceType::parallel;
    QString sourceBookId;
    int sourceChapter = 0;
    QString sourceRef;
    int sourceVerse = 0;
    // The target's book as an id or a name.
    QString targetBookId;
    int targetChapter = 0;
    QString targetRef;
    QString targetText;
    int targetVerseEnd = 0;
    int targetVerse = 0;
    QString translationId;
    // 0, or a value not above sourceVerse: the source is its first verse alone.
    int sourceVerseEnd = 0;

    bool operator==(const ReferenceWeightArgs &) const = default;
};
