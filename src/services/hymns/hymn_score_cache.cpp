/*
 * Keeps hymn scores as files, one folder for each hymn id, and reads, checks, rewrites and deletes
 * them. Each operation first awaits folderOf, which turns the id into a path or refuses it, and
 * does nothing further when there is no path. The helpers throw on unreadable files, and the
 * public coroutines turn exceptions into "no entry", "not current" or a silent end. The object
 * holds no data of its own; the state is on disk.
 */
#include "services/hymns/hymn_score_cache.h"

#include "services/downloads/content_storage_root.h"
#include "utils/file_writes.h"
#include "utils/json.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString scoreCacheFile(const QString &folder, const QString &name)
{
    return folder + QLatin1Char('/') + name;
}

// "meta.json" is left out on purpose of the test: without it an entry can still be read, but has
// no lyrics and no address.
bool scoreCacheHasBothFiles(const QString &folder)
{
    return QFileInfo::exists(scoreCacheFile(folder, HymnScoreCache::kSvgFile))
        && QFileInfo::exists(scoreCacheFile(folder, HymnScoreCache::kMapFile));
}

// "meta.json" as an object: empty when the file is missing or holds another JSON value;
// throws when it is not JSON at all.
Json scoreCacheMeta(const QString &folder)
{
    const QString path = scoreCacheFile(folder, HymnScoreCache::kMetaFile);
    if (!QFileInfo::exists(path)) {
        return Json::object();
    }
    QByteArray bytes;
    if (!FileWrites::readAll(path, &bytes)) {
        throw StateError(QStringLiteral("cannot read ") + path);
    }
    Json meta = parseJson(bytes);
    return meta.is_object() ? meta : Json::object();
}

// A meta value: text, or none for null or missing; any other type throws.
std::optional<QString> scoreCacheMetaText(const Json &meta, const char *key)
{
    return JsonRead::optionalString(meta, key);
}

// Throws instead of returning empty text, so that an unreadable file is not taken for an empty
// score.
QString scoreCacheText(const QString &path)
{
    QByteArray bytes;
    if (!FileWrites::readAll(path, &bytes)) {
        throw StateError(QStringLiteral("cannot read ") + path);
    }
    return QString::fromUtf8(bytes);
}

} // namespace

HymnScoreCache &HymnScoreCache::instance()
{
    static HymnScoreCache cache;
    return cache;
}

bool HymnScoreCache::isPlainHymnId(const QString &hymnId)
{
    // The id becomes the last part of a path that remove() deletes with all its contents. An empty
    // id would name the folder of all scores and ".." its parent; "a/b" would reach a level
    // deeper. Any ".." is refused, even inside a name such as "a..b".
    return !hymnId.isEmpty() && !hymnId.startsWith(QLatin1Char('.')) && !hymnId.contains(QLatin1Char('/'))
        && !hymnId.contains(QLatin1Char('\\')) && !hymnId.contains(QLatin1String("..")) && !hymnId.contains(QChar(0));
}

Task<std::optional<QString>> HymnScoreCache::folderOf(QString hymnId)
{
    if (!isPlainHymnId(hymnId)) {
        co_return std::nullopt;
    }
    auto asking = currentDocumentsDir();
    const std::optional<QString> documents = co_await asking;
    if (!documents) {
        co_return std::nullopt;
    }
    // The path is only put together here; whether the folder exists is left to the callers.
    co_return *documents + QLatin1Char('/') + kFolder + QLatin1Char('/') + hymnId;
}

Task<std::optional<HymnCachedScore>> HymnScoreCache::read(QString hymnId)
{
    auto finding = folderOf(hymnId);
    const std::optional<QString> folder = co_await finding;
    if (!folder) {
        co_return std::nullopt;
    }
    try {
        if (!scoreCacheHasBothFiles(*folder)) {
            co_return std::nullopt;
        }
        const Json meta = scoreCacheMeta(*folder);
        HymnCachedScore score;
        // The meta values come before the larger files, so a value of the wrong type ends the read
        // before either score file is loaded.
        score.lyrics = scoreCacheMetaText(meta, "lyrics");
        score.svgUrl = scoreCacheMetaText(meta, "svgUrl");
        score.mapJson = scoreCacheText(scoreCacheFile(*folder, kMapFile));
        score.svg = scoreCacheText(scoreCacheFile(*folder, kSvgFile));
        co_return score;
    } catch (const std::exception &) {
        // A damaged entry reads as none; the next fetch writes it again.
        co_return std::nullopt;
    }
}

Task<> HymnScoreCache::write(
    QString hymnId, std::optional<QString> lyrics, QString mapJson, QString svg, std::optional<QString> svgUrl)
{
    auto finding = folderOf(hymnId);
    const std::optional<QString> folder = co_await finding;
    if (!folder) {
        co_return;
    }
    try {
        // mkpath also succeeds when the folder is already there, so a rewrite takes the same way
        // as a first write.
        if (!QDir().mkpath(*folder)) {
            co_return;
        }
        FileWrites::writeValidated(scoreCacheFile(*folder, kSvgFile), svg.toUtf8());
        FileWrites::writeValidated(scoreCacheFile(*folder, kMapFile), mapJson.toUtf8());
        const Json meta{{"svgUrl", jsonOrNull(svgUrl)}, {"lyrics", jsonOrNull(lyrics)}};
        // Written last: if a rewrite stops earlier, the old address stays in place, and isCurrent
        // is false for a new, different one. On a first write there is then no address at all,
        // with the same result.
        FileWrites::writeValidated(scoreCacheFile(*folder, kMetaFile), toJsonBytes(meta));
    } catch (const std::exception &) {
        // The cache is a convenience: a score that could not be written is fetched again.
    }
}

Task<bool> HymnScoreCache::isCurrent(QString hymnId, QString svgUrl)
{
    auto finding = folderOf(hymnId);
    const std::optional<QString> folder = co_await finding;
    if (!folder) {
        co_return false;
    }
    try {
        if (!scoreCacheHasBothFiles(*folder)) {
            co_return false;
        }
        // An absent address is an empty optional, which equals no string, so an entry without one
        // is not current even for an empty svgUrl.
        co_return scoreCacheMetaText(scoreCacheMeta(*folder), "svgUrl") == svgUrl;
    } catch (const std::exception &) {
        co_return false;
    }
}

Task<> HymnScoreCache::remove(QStringList hymnIds)
{
    for (const QString &id : hymnIds) {
        auto finding = folderOf(id);
        const std::optional<QString> folder = co_await finding;
        // A refused id or a folder that does not exist is passed over, and the loop goes on to the
        // next id. The result of the deletion is not looked at.
        if (folder && QFileInfo::exists(*folder)) {
            QDir(*folder).removeRecursively();
        }
    }
}
