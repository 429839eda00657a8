#pragma once

#include "models/confession_document.h"
#include "services/backend/bounded_select.h"
#include "services/confessions/downloaded_confession_audio.h"
#include "utils/task.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class DownloadHttpClient;
class DownloadedConfessionAudioStore;

// A document's narration as the player takes it: one source per section in document
// order, each a downloaded file or the public storage URL.
struct ConfessionAudioQueue
{
    bool modern = false;
    QStringList urls;

    bool operator==(const ConfessionAudioQueue &) const = default;
};

struct ConfessionAudioDownloadDeps
{
    DownloadedConfessionAudioStore *store = nullptr; // DownloadedConfessionAudioStore::instance()
    BackendReader backend = {}; // whose public storage holds the narration: the process's client
    DownloadHttpClient *http = nullptr; // the requests: BinaryDownloadClient::client()
    // The folder "confession_audio_downloads" lies in: currentDocumentsDir().
    std::function<Task<std::optional<QString>>()> documentsDir;
};

// Confession narration: one MP3 per section in the backend's public bucket
// "confession-audio" ("<document>/<section>.mp3", the modern wording under
// "<document>/modern/"), and on this device the same files below the documents folder's
// "confession_audio_downloads/<document>/", recorded in DownloadedConfessionAudioStore.
//
// Document and section ids come from installed and fetched documents: one becomes a
// folder, a file or an object path segment only when AssetSource::isSafeSegment accepts
// it. A document with any other id is neither downloaded nor looked for on disk, and its
// queue holds public URLs whose segments cannot name another object.
class ConfessionAudioDownloadService
{
public:
    static inline const QString kBucket = QStringLiteral("confession-audio");
    static inline const QString kFolder = QStringLiteral("confession_audio_downloads");
    static inline const QString kModernFolder = QStringLiteral("modern");

    static ConfessionAudioDownloadService &instance();
    ConfessionAudioDownloadService();
    explicit ConfessionAudioDownloadService(ConfessionAudioDownloadDeps deps);

    // The wording: modern when asked for and the document has a section, and either its
    // record says the modern files were downloaded (no request) or a HEAD finds the first
    // section's modern object; original otherwise. Then per section the downloaded file
    // when the document has a record and the file is there, else the public URL. Without
    // a record no file is looked at.
    Task<ConfessionAudioQueue> resolveQueue(ConfessionDocument document, bool preferModern);

    // Fetches every file of the document one after the other, the modern ones too when a
    // section has modern text and the first modern object exists; a file already on disk
    // counts with its length. `onProgress` hears done ÷ total after every file. Records
    // and answers the download only when no file failed (the others stay on disk, so a
    // second run fetches only what is missing). None at once without a backend, for a
    // document without sections or with an id that is not one plain segment. Errors of
    // the file system (no documents folder, a folder that cannot be made) are thrown.
    Task<std::optional<DownloadedConfessionAudio>> download(
        ConfessionDocument document, qint64 downloadedAtMs, std::function<void(double)> onProgress);

    // Deletes the document's folder (both wordings) when there is one, then its record.
    // File-system errors are thrown.
    Task<> deleteDownload(QString documentId);

    // The downloaded file of a section, when it is there.
    Task<std::optional<QString>> localPathIfExists(QString documentId, QString sectionId, bool modern);

    // The public URL of a section's object; makes no request.
    QUrl objectUrl(const QString &documentId, const QString &sectionId, bool modern) const;

    // One HEAD request of its own: true for a status from 200 to 399, false for any other
    // answer or error.
    Task<bool> _objectExists(QUrl url);
    // The document's folder (with its "modern" folder when `modern`), made when missing.
    Task<QString> _docDir(QString documentId, bool modern);
    // One GET: for a status of exactly 200 the whole body, written to `file` in one step
    // (through a side file, so a cut-off write never stands at the path), and its length;
    // none for any other answer or error.
    Task<std::optional<qint64>> _fetch(QUrl url, QString file);

private:
    DownloadedConfessionAudioStore &store() const;
    DownloadHttpClient &http() const;
    Task<std::optional<QString>> documents() const;
    static QString fileIn(const QString &folder, const QString &sectionId, bool modern);

    ConfessionAudioDownloadDeps m_deps;
};
