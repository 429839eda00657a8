/*
 * Chooses the local implementation; callers see only the abstract repository.
 */
#include "data/bible_study_repository_factory.h"

#include "data/local_bible_study_repository.h"

std::unique_ptr<BibleStudyRepository> createRepository()
{
    return std::make_unique<LocalBibleStudyRepository>();
}
