/*
 * Fetches the sample pack and moves it into the study store, one step after the other.
 */
#include "features/onboarding/application/onboarding_samples.h"

#include "services/study/bible_study_store.h"
#include "utils/errors.h"

Task<> installOnboardingSamples(SamplePackFetch fetch, std::function<BibleStudyStore &()> study)
{
    std::optional<StudyPack> pack;
    // An empty fetch function ends in the same error as a fetch without a pack.
    if (fetch) {
        auto fetching = fetch();
        pack = co_await fetching;
    }
    if (!pack) {
        throw StateError(QStringLiteral("Sample pack unavailable"));
    }
    auto seeding = study().seedStudyPack(std::move(*pack));
    co_await seeding;
}
