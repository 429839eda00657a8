/*
 * Counts pack changes by listening to a notifier, raising the number before it tells its own
 * watchers.
 */
#include "shared/state/asset_pack_generation.h"

#include "services/asset_packs/asset_packs.h"

AssetPackGeneration::AssetPackGeneration(AssetPackChanges *changes, QObject *parent)
    : QObject(parent)
{
    connect(changes ? changes : &AssetPackChanges::instance(), &AssetPackChanges::changed, this, [this] {
        ++m_generation;
        Q_EMIT changed();
    });
}
