#include "services/asset_packs/asset_packs.h"

#include "services/assets/asset_source.h"

QCoro::Task<QString> AssetPacks::loadString(QString path, const AssetSource *builtIn)
{
    const AssetSource &source = builtIn ? *builtIn : AssetSource::instance();
    co_return source.loadStringSync(path);
}

QByteArray AssetPacks::readBytes(const QString &path, const AssetSource *builtIn)
{
    const AssetSource &source = builtIn ? *builtIn : AssetSource::instance();
    return source.loadBytesSync(path);
}

AssetPackChanges &AssetPackChanges::instance()
{
    static AssetPackChanges changes;
    return changes;
}
