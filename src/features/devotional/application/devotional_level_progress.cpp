/*
 * Counts a level's finished steps by asking the store about each step id, built from base id and
 * level with the same helper the plan builder uses, so both sides name a step alike.
 */
#include "features/devotional/application/devotional_level_progress.h"

#include "features/devotional/application/devotional_streak_store.h"
#include "features/devotional/domain/devotional_levels.h"

#include <algorithm>

std::pair<int, int> devotionalLevelProgress(const DevotionalStreakStore &store, int level)
{
    const QStringList baseIds = devotionalLevelBaseIds(devotionalLevelType(level));
    const int total = int(baseIds.size());
    const int done = int(std::count_if(
        baseIds.cbegin(), baseIds.cend(), [&](const QString &baseId) { return store.isStepDone(devotionalLevelStepId(baseId, level)); }));
    return {std::clamp(done, 0, total), total};
}
