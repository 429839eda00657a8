/*
 * Fills the gaps in a set of annotation stores: a pointer the caller left null is taken from the
 * app's shared instance, and one that was given is kept, so a caller can replace a single store
 * and leave the rest.
 */
#include "features/letters/presentation/screens/reader/letter_annotation_stores.h"

#include "features/study/application/personal_letter_refs_store.h"
#include "features/study/application/personal_letter_topics_store.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "services/study/bible_study_store.h"
#include "shared/providers/app_stores.h"
#include "shared/state/reading_preferences_store.h"

LetterAnnotationStores LetterAnnotationStores::resolved() const
{
    // Works on a copy, so the caller's own set keeps its nulls.
    LetterAnnotationStores stores = *this;
    AppStores &app = AppStores::instance();
    if (!stores.links) {
        stores.links = &app.personalLetterRefs();
    }
    if (!stores.tags) {
        stores.tags = &app.personalLetterTopics();
    }
    if (!stores.study) {
        stores.study = &app.study();
    }
    if (!stores.translations) {
        stores.translations = &app.translations();
    }
    if (!stores.reading) {
        stores.reading = &app.reading();
    }
    if (!stores.text) {
        stores.text = &BibleTextSource::app();
    }
    return stores;
}
