#include "features/bible/application/navigation/bible_location_nav.h"

#include "services/navigation/location_navigator.h"
#include "services/study/bible_study_store.h"

void openBibleForPassage(LocationNavigator &router, const BibleStudyStore &study, const QString &passageId)
{
    const auto passage = study.getPassageById(passageId);
    if (!passage) {
        return;
    }
    // The reference names the book for display; the passage id carries its book id.
    const auto place = passagePlaceOf(passage->id);
    if (!place) {
        return;
    }
    openBibleAt(router, place->bookId, passage->reference.chapter, passage->reference.verseStart);
}
