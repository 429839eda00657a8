#pragma once

#include "services/commentary/commentary_catalog_service.h"
#include "services/commentary/commentary_patch.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class Clock;
class CommentaryStorageService;
class Scheduler;
struct CommentaryManifestEntry;

// The four operations a patch run is made of; each left out is the app's own.
struct CommentaryPatchDeps
{
    // The catalogue; left out, CommentaryCatalogService::instance().fetchCatalog.
    std::function<Task<QList<CatalogEntry>>()> fetchCatalog;
    // One patch file as a JSON object; left out, fetchCommentaryPatchJson.
    std::function<Task<Json>(QString url)> fetchJson;
    // Left out, whether the build has a backend.
    std::function<bool()> isEnabled;
    // The on-disk step; left out, applyCommentaryPatchesOnDisk on a worker.
    std::function<Task<std::optional<qint64>>(CommentaryDiskPatch work)> applyOnDisk;
    CommentaryStorageService *storage = nullptr;
    const Clock *clock = nullptr;
    Scheduler *scheduler = nullptr; // the on-disk step's time limit
};

// Brings installed commentaries up to their catalogue version with the numbered patch
// files beside their data (one per version step), instead of downloading them again. A
// commentary is patched wholly or not at all: every patch of its run is fetched and
// checked, then applied to the document in memory, and the file is replaced once; the
// new entry is then installed in the storage, which reloads it.
class CommentaryPatchService
{
public:
    static constexpr std::chrono::seconds kDiskLimit{90};

    static CommentaryPatchService &instance();
    CommentaryPatchService();
    explicit CommentaryPatchService(CommentaryPatchDeps deps);

    // The ids patched in this run, in manifest order. Built-in commentaries, those the
    // catalogue no longer lists and those at or above its version are left alone; a
    // commentary whose patches cannot be fetched, checked or applied in time keeps its
    // version and file, and the next run tries again. Empty, without a request, when
    // disabled; empty when the catalogue cannot be read.
    Task<QStringList> refreshOutdatedInstalls();

    // data URL up to its last "/", then "/patches/v<version>.json".
    static QString patchUrl(const QString &dataUrl, int version);

private:
    CommentaryStorageService &storage() const;
    Task<bool> tryPatchInstall(CommentaryManifestEntry entry, CatalogEntry catalog);
    Task<bool> patchInstall(CommentaryManifestEntry entry, CatalogEntry catalog);

    CommentaryPatchDeps m_deps;
};

// A patch file: the bytes, read as strict UTF-8, must hold a JSON object. Download,
// decoding and shape errors are thrown.
Task<Json> fetchCommentaryPatchJson(QString url);
