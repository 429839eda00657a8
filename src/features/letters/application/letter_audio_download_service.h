#pragma once

#include "models/letters/letter_body.h"
#include "services/backend/bounded_select.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

// One narration clip of a letter body: the paragraph's object path in the bucket
// ("<body id>/<section id>.<n>.mp3", n counted from 1 in each section).
struct _Clip
{
    QString path;

    // The last segment of the path, the clip's file name in the body's folder.
    QString file() const { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

    bool operator==(const _Clip &) const = default;
};

struct LetterAudioDownloadDeps
{
    DownloadedLetterAudioStore *store = nullptr; // DownloadedLetterAudioStore::instance()
    BackendReader backend = {}; // whose public storage holds the clips: the process's client
    // The folder "letter_audio_downloads" lies in: currentDocumentsDir().
    std::function<Task<std::optional<QString>>()> documentsDir;
};

// Letter narration: one MP3 per paragraph in the backend's public bucket "letter-audio",
// and on this device the same clips below the documents folder's
// "letter_audio_downloads/<body id>/", recorded in DownloadedLetterAudioStore once every
// clip is there.
//
// Body and section ids come from downloaded documents: they become a folder and a file name
// only when each is one plain name. A body with any other id is neither downloaded nor looked
// for on disk; its queue holds the public addresses, encoded segment by segment.
class LetterAudioDownloadService
{
public:
    static inline const QString kBucket = QStringLiteral("letter-audio");

    static LetterAudioDownloadService &instance();
    LetterAudioDownloadService();
    explicit LetterAudioDownloadService(LetterAudioDownloadDeps deps);

    // The body's clips in queue order: its sections in order, in each its paragraphs.
    static QList<_Clip> clipsOf(const LetterBody &body);

    // Fetches every clip that is not on the device with a length above 0, six at a time.
    // `onProgress` hears done ÷ clips after every clip, fetched or not, failed or not.
    // Records and answers the narration only when every clip is there; the clips that
    // arrived stay either way. None at once, creating nothing, without a backend, for a
    // body without paragraphs or with an id that is not one plain name. A call for a body
    // whose download is running joins that run and gets its result. Errors of the file
    // system and of the preference store are thrown.
    Task<std::optional<DownloadedLetterAudio>> download(
        LetterBody body, qint64 nowMs = 0, std::function<void(double)> onProgress = {});

    // One source per paragraph in queue order: the downloaded clip when the body has a
    // record and that exact file exists, else the clip's public address.
    Task<QStringList> resolveQueue(LetterBody body);

    // Deletes the body's folder when there is one (and its id is one plain name), then its
    // record.
    Task<> deleteDownload(QString bodyId);

    // The clip's public address, its path encoded segment by segment; empty without a
    // client or for a path with a dot segment, which would lead out of the bucket.
    QUrl clipUrl(const _Clip &clip) const;

private:
    Task<std::optional<DownloadedLetterAudio>> runDownload(LetterBody body, qint64 nowMs, std::function<void(double)> onProgress);
    Task<std::optional<qint64>> clipTask(
        QString file, QUrl url, std::shared_ptr<int> done, int total, std::function<void(double)> onProgress);
    Task<std::optional<qint64>> fetchClip(QUrl url, QString file);
    DownloadedLetterAudioStore &store() const;
    Task<std::optional<QString>> documents() const;

    LetterAudioDownloadDeps m_deps;
    QHash<QString, SharedFuture<std::optional<DownloadedLetterAudio>>> m_running;
};
