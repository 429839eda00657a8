// The asset-pack bucket the build generates for the local backend: the four required
// packs, each list at version 1 naming only its own files, each file a copy of the
// built-in asset, and no illustrations.

#include "services/asset_packs/asset_pack.h"
#include "services/assets/asset_source.h"
#include "utils/json.h"

#include "test_support.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray readGenerated(const QString &relative)
{
    QFile file(TestSupport::generatedAssetRoot() + "/" + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(GeneratedAssetPacks, PublishTheFourRequiredPacksFromTheBuiltInAssets)
{
    if (!QFileInfo::exists(TestSupport::generatedAssetRoot() + "/packs/asset-packs")) {
        GTEST_SKIP() << "the asset packs were not generated (no asset generator)";
    }
    for (const AssetPack &pack : assetPacks()) {
        const QString folder = "packs/asset-packs/" + pack.id;
        if (pack.optional) {
            EXPECT_FALSE(QFileInfo::exists(TestSupport::generatedAssetRoot() + "/" + folder)) << ss(pack.id);
            continue;
        }
        const Json list = parseJsonObject(readGenerated(folder + "/files.json"));
        EXPECT_EQ(list.at("version"), 1) << ss(pack.id);
        QStringList files;
        for (const Json &file : list.at("files")) {
            files.append(qs(file.get<std::string>()));
        }
        ASSERT_FALSE(files.isEmpty()) << ss(pack.id);
        EXPECT_TRUE(files.contains(pack.probeAsset)) << ss(pack.id);
        QStringList sorted = files;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(files, sorted) << ss(pack.id);
        for (const QString &path : files) {
            // What the app's downloader accepts, and the same bytes as the built-in asset.
            EXPECT_TRUE(AssetSource::isSafePath(path) && packFor(path) && packFor(path)->id == pack.id) << ss(path);
            EXPECT_EQ(readGenerated(folder + "/" + path), readGenerated(path)) << ss(path);
        }
        // Nothing beside the list but the listed files.
        QDirIterator onDisk(TestSupport::generatedAssetRoot() + "/" + folder, QDir::Files, QDirIterator::Subdirectories);
        int count = 0;
        while (onDisk.hasNext()) {
            onDisk.next();
            ++count;
        }
        EXPECT_EQ(count, files.size() + 1) << ss(pack.id);
    }
    // Every built-in file a required pack covers is published.
    QDirIterator builtIn(TestSupport::generatedAssetRoot() + "/assets", QDir::Files, QDirIterator::Subdirectories);
    while (builtIn.hasNext()) {
        const QString path = builtIn.next().mid(TestSupport::generatedAssetRoot().size() + 1);
        const std::optional<AssetPack> pack = packFor(path);
        if (pack && !pack->optional) {
            EXPECT_TRUE(QFileInfo::exists(TestSupport::generatedAssetRoot() + "/packs/asset-packs/" + pack->id + "/" + path)) << ss(path);
        }
    }
}
