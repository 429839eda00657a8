#include "services/asset_packs/asset_packs.h"

#include "services/assets/asset_source.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <algorithm>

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

QCoro::Task<QStringList> AssetPacks::listFiles(QString prefix, const AssetSource *builtIn)
{
    const AssetSource &source = builtIn ? *builtIn : AssetSource::instance();
    QStringList paths;
    const std::optional<QByteArray> bytes = source.read(kBuiltInManifestPath);
    if (bytes) {
        try {
            auto decode = decodeJsonMap(QString::fromUtf8(*bytes));
            const Json manifest = co_await decode;
            if (const Json *files = JsonRead::optionalList(manifest, "files")) {
                for (const Json &file : *files) {
                    const Json &path = JsonRead::memberOrNull(file, "path");
                    if (path.is_string()) {
                        const QString text = qs(path.get_ref<const std::string &>());
                        if (text.startsWith(prefix)) {
                            paths.append(text);
                        }
                    }
                }
            }
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[AssetPacks] built-in manifest unreadable: ") + errorMessage(error));
            paths.clear();
        }
    }
    // Installed packs add their files here once packs can be installed.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    co_return paths;
}

AssetPackChanges &AssetPackChanges::instance()
{
    static AssetPackChanges changes;
    return changes;
}
