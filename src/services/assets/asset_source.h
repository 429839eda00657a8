#pragma once

#include "utils/task.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

// Reads built-in assets by their paths as the system names them ("assets/bible/...").
// Every asset read of the system goes through one AssetSource, so tests can serve
// fixtures and count reads. `read` and `exists` may be called from background workers.
class AssetSource
{
public:
    virtual ~AssetSource() = default;

    // The bytes of an asset, or nullopt when it does not exist. An unsafe path (see
    // isSafePath) is treated as missing and never touches the file system.
    virtual std::optional<QByteArray> read(const QString &path) const = 0;
    virtual bool exists(const QString &path) const = 0;

    // The asset as UTF-8 text; throws StateError "Unable to load asset: <path>" when missing.
    Task<QString> loadString(const QString &path) const;
    QString loadStringSync(const QString &path) const;
    // The same as bytes, as stored (UTF-8).
    QByteArray loadBytesSync(const QString &path) const;

    // A relative path of plain segments: letters, digits, '_', '-', '.', separated by
    // '/', no empty, "." or ".." segment, and beginning with "assets/".
    static bool isSafePath(const QString &path);
    // One path segment built from outside input (a translation or book id).
    static bool isSafeSegment(const QString &segment);

    static AssetSource &instance();
    static void setInstance(AssetSource *source);
};

// Serves assets from folders that each contain an "assets/" tree; the first root that
// holds a path wins. The default roots are VELLUMAR_ASSET_ROOT when set, then the
// installed share folder next to the binary (<prefix>/share/vellumar) where there is one,
// else the generated assets of the build and the authored assets of the source tree.
class FileAssetSource final : public AssetSource
{
public:
    explicit FileAssetSource(QStringList roots);

    std::optional<QByteArray> read(const QString &path) const override;
    bool exists(const QString &path) const override;
    QStringList roots() const { return m_roots; }

    static QStringList defaultRoots();
    // The rule of defaultRoots for a program in `applicationDir` built with `buildRoots`:
    // an installed copy reads its own share folder only, never the folders of the build
    // it came from, which on another machine hold nothing or something else.
    static QStringList rootsFor(const QString &overrideRoot, const QString &applicationDir, const QStringList &buildRoots);
    // The installed share folder for a program in `applicationDir` (<prefix>/bin), or
    // empty when the program is not installed there.
    static QString installedShareFolder(const QString &applicationDir);

private:
    QString resolve(const QString &path) const;
    QStringList m_roots;
};

// In-memory assets for tests; counts reads per path. Safe to read from workers.
class FakeAssetSource final : public AssetSource
{
public:
    void add(const QString &path, const QByteArray &bytes);
    void remove(const QString &path);

    std::optional<QByteArray> read(const QString &path) const override;
    bool exists(const QString &path) const override;

    int readCount(const QString &path) const;
    int totalReads() const;

private:
    mutable QMutex m_lock;
    QHash<QString, QByteArray> m_files;
    mutable QHash<QString, int> m_reads;
};
