#pragma once

#include "features/bible/application/bible_route.h"

#include <QString>

class BibleStudyStore;
class LocationNavigator;

// Opens the reader at a verse, replacing the current location (never pushed above it).
void openBibleAt(LocationNavigator &router, const QString &bookId, int chapter, int verse, const BibleAtOptions &options = {});

// Opens the reader at the first verse of a passage of the study data; a passage the store
// does not hold opens nothing.
void openBibleForPassage(LocationNavigator &router, const BibleStudyStore &study, const QString &passageId);
