#pragma once

#include "features/letters/presentation/screens/reader/letter_annotation_stores.h"
#include "utils/task.h"

#include <QString>

class QWidget;

// Links a place of a letter to a passage the user picks: the passage picker, then a link
// of that letter, anchor and range in the user's letter links, confirmed in a snack
// ("Linked Paragraph 4 → John 3:16", or "Already linked to …" when an overlapping link of
// the anchor kept it out). A dismissed picker, a gone view or a picked id naming no stored
// passage ends it without a word.
Task<> addLetterScriptureLink(
    QWidget *context, LetterAnnotationStores stores, QString anchorId, QString anchorLabel, QString letterId);
