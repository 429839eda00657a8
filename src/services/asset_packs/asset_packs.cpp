/*
 * Keeps track of which packs are on disk and serves asset files, trying a pack's folder before the
 * built-in assets. A pack's folder repeats the full asset path below it, so a path can be looked
 * up unchanged in either place. Whether a pack is installed depends on its pack.json alone, and
 * that answer is cached per folder. writeManifest and remove therefore both drop the cached answer
 * first and then notify through the shared AssetPackChanges object.
 */
#include "services/asset_packs/asset_packs.h"

#include "services/assets/asset_source.h"
#include "utils/app_paths.h"
#include "utils/errors.h"
#include "utils/file_writes.h"
#include "utils/json.h"
#include "utils/json_decode.h"
#include "utils/log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// Installed answers by pack folder, so that a test pointing the application-support folder
// elsewhere never sees another folder's answer.
QHash<QString, bool> &installedAnswers()
{
    static QHash<QString, bool> answers;
    return answers;
}

const AssetSource &sourceOr(const AssetSource *builtIn)
{
    // Null stands for the application's own assets, looked up at the time of the call.
    return builtIn ? *builtIn : AssetSource::instance();
}

} // namespace

// The answer names where the pack belongs; the folder need not exist. Readers use this form and
// treat a missing support folder as not installed, while writers use packDir, which throws.
std::optional<QString> AssetPacks::packDirOrNull(const AssetPack &pack)
{
    const QString support = AppPaths::applicationSupport();
    if (support.isEmpty()) {
        return std::nullopt;
    }
    return support + QStringLiteral("/asset_packs/") + pack.id;
}

QString AssetPacks::packDir(const AssetPack &pack)
{
    if (auto dir = packDirOrNull(pack)) {
        return *dir;
    }
    throw StateError(kNoSupportDirectory);
}

QString AssetPacks::manifestFile(const QString &packDir)
{
    return packDir + QStringLiteral("/pack.json");
}

// Refuses an unsafe path before any file path is built from it, then needs a covering pack, a
// support folder and a regular file there. A folder of that name gives none.
std::optional<QString> AssetPacks::installedFile(const QString &path)
{
    if (!AssetSource::isSafePath(path)) {
        return std::nullopt;
    }
    const std::optional<AssetPack> pack = packFor(path);
    if (!pack) {
        return std::nullopt;
    }
    const std::optional<QString> dir = packDirOrNull(*pack);
    if (!dir) {
        return std::nullopt;
    }
    QString candidate = *dir + QLatin1Char('/') + path;
    if (!QFileInfo(candidate).isFile()) {
        return std::nullopt;
    }
    return candidate;
}

Task<QString> AssetPacks::loadString(QString path, const AssetSource *builtIn)
{
    co_return QString::fromUtf8(readBytes(path, builtIn));
}

QByteArray AssetPacks::readBytes(const QString &path, const AssetSource *builtIn)
{
    // An installed copy wins over a built-in one of the same path. If it cannot be read, the call
    // falls through to the built-in asset instead of failing.
    if (const std::optional<QString> installed = installedFile(path)) {
        QByteArray bytes;
        if (FileWrites::readAll(*installed, &bytes)) {
            return bytes;
        }
        debugPrint(QStringLiteral("[AssetPacks] installed file unreadable, using the built-in asset: ") + *installed);
    }
    return sourceOr(builtIn).loadBytesSync(path);
}

Task<QStringList> AssetPacks::listFiles(QString prefix, const AssetSource *builtIn)
{
    const AssetSource &source = sourceOr(builtIn);
    QStringList paths;
    for (const AssetPack &pack : assetPacks()) {
        // Tested both ways because the wanted prefix may be wider or narrower than the pack's:
        // "assets/" takes in the plates pack, and "assets/plates/maps/" lies inside it.
        if (!pack.assetPrefix.startsWith(prefix) && !prefix.startsWith(pack.assetPrefix)) {
            continue;
        }
        const std::optional<QString> dir = packDirOrNull(pack);
        if (!dir || !QFileInfo(*dir).isDir()) {
            continue;
        }
        QDirIterator files(*dir, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            // Cuts the folder and its slash, which leaves the asset path:
            // <dir>/assets/plates/index.json becomes assets/plates/index.json. The pack.json
            // beside it does not start with such a prefix and drops out below.
            const QString relative = files.next().mid(dir->size() + 1);
            // A ".tmp" is a file still being written, not an asset.
            if (relative.startsWith(prefix) && !relative.endsWith(FileWrites::kTmpSuffix)) {
                paths.append(relative);
            }
        }
    }
    std::optional<QByteArray> bytes = source.read(kBuiltInManifestPath);
    if (bytes) {
        // Collected apart and appended after the loop, so a manifest that fails halfway adds
        // nothing and the installed files are still listed.
        QStringList builtIns;
        try {
            // The text goes to the worker whole and the bytes are let go before the wait:
            // whatever the waiting frame still holds when the parse is done stays resident
            // for as long as the listing is kept (half a megabyte of manifest, twice over).
            QString text = QString::fromUtf8(*bytes);
            bytes.reset();
            auto decode = decodeJsonMap(std::move(text));
            const Json manifest = co_await decode;
            if (const Json *files = JsonRead::optionalList(manifest, "files")) {
                for (const Json &file : *files) {
                    const Json &path = JsonRead::memberOrNull(file, "path");
                    if (path.is_string()) {
                        const QString text = qs(path.get_ref<const std::string &>());
                        if (text.startsWith(prefix)) {
                            builtIns.append(text);
                        }
                    }
                }
            }
            paths.append(builtIns);
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[AssetPacks] built-in manifest unreadable: ") + errorMessage(error));
        }
    }
    // std::unique drops just neighbouring duplicates, so the sort has to come first. A file both
    // installed and built in is then listed once.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    co_return paths;
}

bool AssetPacks::isInstalled(const QString &packId)
{
    const std::optional<AssetPack> pack = packById(packId);
    if (!pack) {
        return false;
    }
    const std::optional<QString> dir = packDirOrNull(*pack);
    if (!dir) {
        return false;
    }
    QHash<QString, bool> &answers = installedAnswers();
    // Both yes and no are kept. A manifest that appears or goes without a call to invalidate is
    // not noticed while the answer stands.
    if (const auto kept = answers.constFind(*dir); kept != answers.constEnd()) {
        return *kept;
    }
    // Existence is enough here: a pack with an unreadable manifest counts as installed, though
    // installedVersion then answers none.
    const bool installed = QFileInfo::exists(manifestFile(*dir));
    answers.insert(*dir, installed);
    return installed;
}

// Reads the manifest anew at each call, unlike isInstalled. None covers an unknown id, no support
// folder, an unreadable file and a version that is not an integer.
std::optional<int> AssetPacks::installedVersion(const QString &packId)
{
    const std::optional<AssetPack> pack = packById(packId);
    const std::optional<QString> dir = pack ? packDirOrNull(*pack) : std::nullopt;
    QByteArray bytes;
    if (!dir || !FileWrites::readAll(manifestFile(*dir), &bytes)) {
        return std::nullopt;
    }
    try {
        const Json manifest = parseJsonObject(bytes);
        const Json &version = JsonRead::memberOrNull(manifest, "version");
        // 3.0 is a floating-point number in the manifest, not an integer version.
        if (version.is_number_integer()) {
            return int(version.get<qint64>());
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[AssetPacks] manifest of ") + packId + QStringLiteral(" unreadable: ") + errorMessage(error));
    }
    return std::nullopt;
}

QList<AssetPack> AssetPacks::missing(const AssetSource *builtIn)
{
    QList<AssetPack> packs;
    for (const AssetPack &pack : assetPacks()) {
        // The probe of the built-in assets comes last, so it is skipped for optional and installed
        // packs.
        if (!pack.optional && !isInstalled(pack.id) && !AssetPackBundleProbe::isBundled(pack, builtIn)) {
            packs.append(pack);
        }
    }
    return packs;
}

// Compares no versions: the answer is the installed packs that are not optional, as candidates.
// AssetPackDownloader::download finds out whether a newer version is published.
QList<AssetPack> AssetPacks::stale()
{
    QList<AssetPack> packs;
    for (const AssetPack &pack : assetPacks()) {
        if (!pack.optional && isInstalled(pack.id)) {
            packs.append(pack);
        }
    }
    return packs;
}

// Marks the pack as installed, so the caller must have put the listed files in place first;
// nothing here checks them. Throws when there is no support folder.
void AssetPacks::writeManifest(const AssetPack &pack, const QStringList &files, int version)
{
    Json list = Json::array();
    for (const QString &file : files) {
        list.push_back(file.toStdString());
    }
    Json manifest = Json::object();
    manifest["id"] = pack.id.toStdString();
    manifest["version"] = version;
    manifest["files"] = std::move(list);
    const QString dir = packDir(pack);
    QDir().mkpath(dir);
    FileWrites::writeValidated(manifestFile(dir), QByteArray::fromStdString(manifest.dump()));
    // Has to precede the notification: a listener that asks isInstalled would otherwise get the
    // "no" cached before the download.
    invalidate(pack.id);
    AssetPackChanges::instance().notify();
}

void AssetPacks::remove(const QString &packId)
{
    // An unknown id ends here without a notification; a known pack notifies even when it had no
    // folder.
    const std::optional<AssetPack> pack = packById(packId);
    if (!pack) {
        return;
    }
    if (const std::optional<QString> dir = packDirOrNull(*pack); dir && QFileInfo(*dir).isDir()) {
        // A partial removal is logged and not thrown. The next isInstalled looks at the disk
        // again, so the pack still counts as installed if its manifest survived.
        if (!QDir(*dir).removeRecursively()) {
            debugPrint(QStringLiteral("[AssetPacks] could not remove everything of ") + *dir);
        }
    }
    invalidate(packId);
    AssetPackChanges::instance().notify();
}

// Forgets the answer instead of setting one, which leaves the next isInstalled to look for the
// manifest.
void AssetPacks::invalidate(const QString &packId)
{
    const std::optional<AssetPack> pack = packById(packId);
    if (const std::optional<QString> dir = pack ? packDirOrNull(*pack) : std::nullopt) {
        installedAnswers().remove(*dir);
    }
}

bool AssetPackBundleProbe::isBundled(const AssetPack &pack, const AssetSource *builtIn)
{
    // One file stands for the whole pack; the pack's other files are not looked for.
    return sourceOr(builtIn).exists(pack.probeAsset);
}

AssetPackChanges &AssetPackChanges::instance()
{
    // Created on first use and shared from then on, so those who listen and those who notify meet
    // at the same object.
    static AssetPackChanges changes;
    return changes;
}
