/*
 * Turns asset paths into bytes, from folders on disk or from a map in memory, behind one
 * replaceable global source. The load functions of the base class all go through the virtual read
 * and turn its nullopt into an error, so a source only has to implement read and exists. Both
 * sources check the path with isSafePath before they look it up. The folder source tries its roots
 * in order, and that order is fixed when the roots are put together.
 */
#include "services/assets/asset_source.h"

#include "config/build_config.h"
#include "utils/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

AssetSource *g_instance = nullptr;

} // namespace

bool AssetSource::isSafeSegment(const QString &segment)
{
    // The first character may not be '.' or '-', which already refuses hidden names. The pattern
    // alone would accept "a..b"; the separate test for ".." refuses two dots in a row anywhere.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    return !segment.isEmpty() && segment != QLatin1String(".") && segment != QLatin1String("..") && !segment.contains(QLatin1String(".."))
        && pattern.match(segment).hasMatch();
}

bool AssetSource::isSafePath(const QString &path)
{
    if (!path.startsWith(QLatin1String("assets/"))) {
        return false;
    }
    // Empty parts are kept by the split, so "assets//x" and "assets/" both fail on an empty
    // segment.
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (!isSafeSegment(segment)) {
            return false;
        }
    }
    return true;
}

QString AssetSource::loadStringSync(const QString &path) const
{
    const auto bytes = read(path);
    if (!bytes) {
        throw StateError(QStringLiteral("Unable to load asset: ") + path);
    }
    return QString::fromUtf8(*bytes);
}

QByteArray AssetSource::loadBytesSync(const QString &path) const
{
    auto bytes = read(path);
    if (!bytes) {
        throw StateError(QStringLiteral("Unable to load asset: ") + path);
    }
    return std::move(*bytes);
}

Task<QString> AssetSource::loadString(const QString &path) const
{
    // There is no co_await here: the read blocks the thread that runs the coroutine.
    co_return loadStringSync(path);
}

AssetSource &AssetSource::instance()
{
    if (!g_instance) {
        // Built on the first call that finds no source set; the roots, and the environment
        // variable behind them, are not looked at again afterwards.
        static FileAssetSource defaults(FileAssetSource::defaultRoots());
        return defaults;
    }
    return *g_instance;
}

void AssetSource::setInstance(AssetSource *source)
{
    // The pointer is not owned, so the source must outlive its use here. Passing null goes back to
    // the default folders.
    g_instance = source;
}

FileAssetSource::FileAssetSource(QStringList roots)
    : m_roots(std::move(roots))
{ }

QStringList FileAssetSource::defaultRoots()
{
    // Without an application object the folder is empty, which counts as not installed and selects
    // the build roots.
    const QString applicationDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return rootsFor(qEnvironmentVariable("VELLUMAR_ASSET_ROOT"), applicationDir,
        {QString::fromUtf8(BuildConfigValues::kGeneratedAssetRoot), QString::fromUtf8(BuildConfigValues::kSourceAssetRoot)});
}

QString FileAssetSource::installedShareFolder(const QString &applicationDir)
{
    if (applicationDir.isEmpty()) {
        return QString();
    }
    // A program in "/opt/x/bin" gets "/opt/x/share/vellumar", and only when that folder has an
    // "assets" folder inside.
    const QString share = QDir::cleanPath(applicationDir + QStringLiteral("/../share/vellumar"));
    return QFileInfo(share + QStringLiteral("/assets")).isDir() ? share : QString();
}

QStringList FileAssetSource::rootsFor(const QString &overrideRoot, const QString &applicationDir, const QStringList &buildRoots)
{
    QStringList roots;
    // The override comes first but does not replace the others: a path it lacks is still looked up
    // in the roots after it.
    if (!overrideRoot.isEmpty()) {
        roots << overrideRoot;
    }
    const QString installed = installedShareFolder(applicationDir);
    if (!installed.isEmpty()) {
        roots << installed;
    } else {
        roots << buildRoots;
    }
    return roots;
}

QString FileAssetSource::resolve(const QString &path) const
{
    if (!isSafePath(path)) {
        return QString();
    }
    for (const QString &root : m_roots) {
        const QString candidate = root + QLatin1Char('/') + path;
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return QString();
}

std::optional<QByteArray> FileAssetSource::read(const QString &path) const
{
    const QString file = resolve(path);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    QFile handle(file);
    // A file that exists but cannot be opened reads as missing, although exists answers true for
    // it. An empty file gives empty bytes, not nullopt.
    if (!handle.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return handle.readAll();
}

bool FileAssetSource::exists(const QString &path) const
{
    return !resolve(path).isEmpty();
}

void FakeAssetSource::add(const QString &path, const QByteArray &bytes)
{
    QMutexLocker locked(&m_lock);
    m_files.insert(path, bytes);
}

void FakeAssetSource::remove(const QString &path)
{
    QMutexLocker locked(&m_lock);
    m_files.remove(path);
}

std::optional<QByteArray> FakeAssetSource::read(const QString &path) const
{
    QMutexLocker locked(&m_lock);
    // Counted before the checks, so reads of missing or unsafe paths count too; exists counts
    // nothing.
    m_reads[path] += 1;
    if (!isSafePath(path)) {
        return std::nullopt;
    }
    const auto it = m_files.constFind(path);
    if (it == m_files.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

bool FakeAssetSource::exists(const QString &path) const
{
    QMutexLocker locked(&m_lock);
    return isSafePath(path) && m_files.contains(path);
}

int FakeAssetSource::readCount(const QString &path) const
{
    QMutexLocker locked(&m_lock);
    // A path that was never read gives 0 and is not added to the map.
    return m_reads.value(path);
}

int FakeAssetSource::totalReads() const
{
    QMutexLocker locked(&m_lock);
    int total = 0;
    for (int count : m_reads) {
        total += count;
    }
    return total;
}
