#pragma once

#include "features/insights/domain/insights_scope.h"
#include "features/insights/domain/verse_landscape.h"
#include "services/insights/book_insights_index.h"
#include "utils/task.h"

// Ranks a scope's verses to study over the book's insights index. Keeps no state.
class VerseLandscapeService
{
public:
    // Default: BookInsightsIndex::load.
    explicit VerseLandscapeService(BookInsightsIndex::Loader index = {});

    static VerseLandscapeService &instance();

    // Waits for the book's index once, then ranks synchronously; verses `verseExists`
    // rejects are dropped with one log line. Fails when the index load fails.
    Task<VerseLandscape> build(
        VerseLandscapeRanking::VerseCount localCount, InsightsScope scope, VerseLandscapeRanking::VerseCheck verseExists = {}) const;

private:
    BookInsightsIndex::Loader m_index;
};
