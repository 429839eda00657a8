#pragma once

#include "services/asset_packs/asset_pack.h"
#include "utils/errors.h"
#include "utils/task.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class AssetSource;

// A pack file answered with a status other than 200: "asset pack fetch failed (<status>)
// <pack id>/<path>".
class AssetPackFetchError : public VellumarError
{
public:
    AssetPackFetchError(int statusCode, const QString &packId, const QString &path);
    int statusCode() const { return m_statusCode; }
    const QString &path() const { return m_path; }

private:
    int m_statusCode;
    QString m_path;
};

// The pack's "files.json" lists no file: "asset pack <id> published an empty file list".
class AssetPackEmptyListError : public StateError
{
public:
    explicit AssetPackEmptyListError(const QString &packId);
};

// Whether a failed download means only that nothing is published for the pack yet: its
// file list is empty, or the bucket has no "files.json" for it (404), as a hosted project
// answers before anyone has uploaded the pack. A network error, a server error or a
// listed file that is missing stays a failure.
bool publishesNothing(const std::exception &error);

// Fetches asset packs from the backend's public bucket "asset-packs", file by file. Each
// pack folder there holds "files.json" ({"version": n, "files": [asset paths]}) and the
// listed files at their asset paths. Every file is validated before it replaces anything
// on disk (JSON must parse as strict UTF-8, other files must not be empty), and the pack's
// manifest is written only once every file is there, so a pack is never read half.
// Files already on disk are skipped, which makes an interrupted install cheap to resume.
// One file at a time; keeping two downloads of one pack apart is the caller's task.
class AssetPackDownloader
{
public:
    static inline const QString kBucket = QStringLiteral("asset-packs");

    using Progress = std::function<void(double fraction)>;
    using OverallProgress = std::function<void(double fraction, const AssetPack &pack)>;

    // `baseUrl` is the backend's; a placeholder URL sends no request and fails every
    // fetch. `builtIn` (default: the application's assets) says which packs are built in.
    explicit AssetPackDownloader(QString baseUrl, const AssetSource *builtIn = nullptr);

    // The downloader over the build's backend; tests install their own.
    static AssetPackDownloader &instance();
    static void setInstanceForTesting(AssetPackDownloader *downloader);

    // Installs or updates the pack; true when it finished, also when an installed pack was
    // left as it is (its list could not be fetched, or its version is not newer). Throws
    // when an install or an update cannot be completed.
    Task<bool> download(AssetPack pack, Progress onProgress = {}) const;
    // Downloads every required pack that is neither installed nor built in, then checks the
    // installed ones for a newer version; answers the packs that failed, in the order
    // tried. Never throws.
    Task<QList<AssetPack>> downloadMissing(OverallProgress onProgress = {}) const;
    // A file of the "plates" pack from the bucket, as text.
    Task<QString> fetchString(QString path) const;
    // The public address of a pack file: base + "/storage/v1/object/public/asset-packs/<id>/<path>".
    QString publicUrl(const AssetPack &pack, const QString &path) const;

private:
    struct FileList
    {
        int version = 1;
        QStringList files;
    };

    Task<QByteArray> fetch(AssetPack pack, QString path) const;
    Task<FileList> fileList(AssetPack pack) const;

    QString m_baseUrl;
    const AssetSource *m_builtIn;
};
