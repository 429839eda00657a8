/*
 * Chooses between the given plate index and the process's, and loads the asset packs before the
 * plates.
 */
#include "features/paths/application/trivia_plates_loader.h"

#include "features/plates/application/plate_index.h"
#include "shared/state/asset_pack_store.h"

PlateIndex *triviaPlates(PlateIndex *index)
{
    PlateIndex &plates = index ? *index : PlateIndex::instance();
    return plates.isLoaded() ? &plates : nullptr;
}

Task<bool> loadTriviaPlates(AssetPackStore &packs, PlateIndex *index)
{
    PlateIndex &plates = index ? *index : PlateIndex::instance();
    if (!packs.loaded()) {
        auto loadingPacks = packs.ensureLoaded();
        co_await loadingPacks;
    }
    auto loadingPlates = plates.ensureLoaded();
    co_await loadingPlates;
    // Asked after the wait, so a load that ended without plates answers false.
    co_return plates.isLoaded();
}
