#pragma once

#include "features/bible/domain/passage_copy.h"
#include "models/study_records.h"

#include <QList>
#include <QString>

class BibleStudyStore;

// The notes of other studies that touch a verse range: for each verse of the range in
// order, the notes of the stored passages holding it (found by the book's display name),
// each note once in first-seen order, leaving out the note of the range's own passage,
// which the range's editor shows.
QList<StudyNote> rangeOtherNotes(const BibleStudyStore &store, const StudyRange &range, const QString &bookName);
