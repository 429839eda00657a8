#pragma once

#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class RemoteBibleService;
struct BibleTranslation;

// Which downloadable translations are kept on this device, the downloads running now
// with their progress, and the last failure of each. The packs themselves belong to
// RemoteBibleService; the catalogue, the pickers, the library and the reader's card for a
// chapter that is not available read this store.
class BibleDownloadStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kDownloadFailed = QStringLiteral("Download failed — check your connection.");

    // Default: RemoteBibleService::instance().
    explicit BibleDownloadStore(RemoteBibleService *remote = nullptr, QObject *parent = nullptr);

    // Asks the remote service about every downloadable translation, one after another in
    // table order, and notifies; then asks the backend's bucket, once for the run, which of
    // those not on the device it holds, and notifies again. Other table entries are never
    // reported, whatever lies on the disk.
    Task<> initialize();

    // Runs one download per translation: a call while one runs ends at once. Any failure
    // ends in kDownloadFailed, kept until the next download of that translation; nothing
    // is thrown.
    Task<> download(QString translationId);
    // Deletes the pack; a failure reaches the caller and leaves the set as it was.
    Task<> removeDownload(QString translationId);

    bool isDownloaded(const QString &translationId) const { return m_downloaded.contains(translationId); }
    // Whether a download of the translation is offered: it is on the device, or the bucket
    // holds its pack (a pack the backend does not have would only fail with a 404).
    bool isOffered(const QString &translationId) const
    {
        return m_downloaded.contains(translationId) || m_inBucket.contains(translationId);
    }
    // Whether a catalogue lists the translation: it is offered, or downloading, or its last
    // download failed (so that its row can say so).
    bool isListed(const QString &translationId) const;
    // The downloadable translations listed, in table order: what a count of the
    // translations the user can download counts.
    QList<const BibleTranslation *> listedTranslations() const;
    int downloadedCount() const { return int(m_downloaded.size()); }
    // 0..1 while downloading, else none.
    std::optional<double> progressFor(const QString &translationId) const;
    std::optional<QString> errorFor(const QString &translationId) const;

Q_SIGNALS:
    void changed();

private:
    RemoteBibleService &m_remote;
    QSet<QString> m_downloaded;
    QSet<QString> m_inBucket;
    bool m_bucketAsked = false;
    QHash<QString, double> m_progress;
    QHash<QString, QString> m_errors;
};
