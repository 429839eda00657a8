#pragma once

#include "shared/navigation/bible_route.h"

#include <QString>

class BibleStudyStore;
class LocationNavigator;

// Opens the reader at the first verse of a passage of the study data; a passage the store
// does not hold opens nothing.
void openBibleForPassage(LocationNavigator &router, const BibleStudyStore &study, const QString &passageId);
