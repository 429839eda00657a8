#pragma once

#include "services/backend/bounded_select.h"
#include "services/hymns/downloaded_hymn.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class DownloadedHymnsStore;

struct HymnDownloadDeps
{
    // Left out: the process's backend and DownloadedHymnsStore::instance().
    BackendReader backend = {};
    DownloadedHymnsStore *downloads = nullptr;
    // Looks at each file written beside its final name before it is moved there, and
    // throws to refuse it (nothing then stands at the final name). Tests stand in an
    // interrupted write with it; left out, every whole write is taken.
    std::function<void(const QString &sidePath)> checkWritten = {};
};

// Saves single hymns for offline playback into "hymn_downloads/<hymn id>/" under the
// documents folder, one audio file per recorded instrument, "score.svg" and
// "score.map.json", and records them in DownloadedHymnsStore. The same call serves a
// first download and an update to a newer catalogue version. Holds no state: two
// downloads of one hymn at once are not guarded against (the later record wins).
//
// Every file is written beside its final name and moved there once whole, so an audio
// file that stands at its name (which a later update keeps without fetching it again) is
// never one cut short by a crash or a full disk.
class HymnDownloadService
{
public:
    static inline const QString kFolder = QStringLiteral("hymn_downloads");
    static inline const QString kNoDocumentsMessage = QStringLiteral("No Documents folder on this platform");
    static constexpr std::chrono::seconds kRowLimit{30};

    static HymnDownloadService &instance();
    // Left out, the store is DownloadedHymnsStore::instance().
    explicit HymnDownloadService(DownloadedHymnsStore *downloads = nullptr);
    explicit HymnDownloadService(HymnDownloadDeps deps);

    // Reads the hymn's "hymn_catalog" row and fetches, one after another, the audio of each
    // instrument it offers (an audio file already on disk is kept and counted), then both
    // score files (two tries each), reporting (instruments handled) / (instruments + 1)
    // after each instrument and 1.0 at the end; records and answers the download. None,
    // recording nothing, without a backend, without a row, when the read fails, for an id
    // that is not a plain folder name, or when no instrument was obtained (files written
    // stay). `traditions` given empty are the row's "hymnal_tradition" unless it is
    // "unknown". Throws StateError "No Documents folder on this platform" without one, and
    // file-system failures outside the single fetches.
    Task<std::optional<DownloadedHymn>> download(
        QString hymnId, qint64 downloadedAtMs, QStringList traditions, std::function<void(double)> onProgress = {});

    // Deletes the hymn's folder with everything in it when there is one, then removes its
    // record in every case. An id that is not a plain folder name only loses its record.
    // Throws StateError "No Documents folder on this platform" without one.
    Task<> remove(QString hymnId);

    // For a downloaded hymn: writes "score.svg" and "score.map.json" into its folder,
    // adds their sizes to the record when it lacked a score path, and stores both paths
    // in it. A hymn that is not downloaded, an id that is not a plain folder name, no
    // documents folder or any write error: nothing changes.
    Task<> saveScore(QString hymnId, QString svg, QString mapJson);

    // The audio file of an instrument: its label in lower case, every run of characters
    // outside a-z and 0-9 one "-", then ".mp3" ("Piano + Choir" is "piano-choir.mp3").
    static QString instrumentFileName(const QString &label);

private:
    DownloadedHymnsStore &downloads() const;
    Task<QString> folderFor(QString hymnId) const;
    // The body of a GET answered 200, written to `path`: its byte count; none on any
    // other status or failure.
    Task<std::optional<qint64>> fetch(QString url, QString path) const;
    // A score file, tried twice: its path, or none (also for an empty URL).
    Task<std::optional<QString>> fetchScore(std::optional<QString> url, QString folder, QString fileName) const;
    void writeWhole(const QString &path, const QByteArray &bytes) const;

    HymnDownloadDeps m_deps;
};
