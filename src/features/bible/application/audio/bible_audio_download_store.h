#pragma once

#include "models/bible_models.h"
#include "services/bible_audio/bible_audio_catalog.h"
#include "utils/task.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class BibleAudioStorageService;
class BibleJsonService;
class LicensedBibleAudioService;

struct BibleAudioDownloadProgress
{
    double fraction = 0; // of the whole translation
    int booksDone = 0;
    int booksTotal = 0;
    QString bookName;

    bool operator==(const BibleAudioDownloadProgress &) const = default;
};

// The downloads of whole translations' audio, book after book, with their progress,
// stop requests and error texts, keyed by translation id.
class BibleAudioDownloadStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kNoBooks = QStringLiteral("No books found for this translation.");
    static inline const QString kNothingAvailable = QStringLiteral("No audio was available to download yet.");
    static inline const QString kDownloadFailed = QStringLiteral("Download failed — check your connection.");

    // Downloads and installs one book; answers the chapters on disk.
    using BookDownload
        = std::function<Task<int>(BibleAudioCatalogEntry entry, QString bookId, std::function<void(double)> progress)>;

    struct Deps
    {
        BookDownload downloadBook; // default: BibleAudioCatalogService::downloadAndInstallBook
        BibleAudioStorageService *storage = nullptr; // default: the shared audio storage
        BibleJsonService *text = nullptr; // default: the shared text service
        LicensedBibleAudioService *licensed = nullptr; // default: the shared licensed service
    };

    explicit BibleAudioDownloadStore(Deps deps, QObject *parent = nullptr);
    ~BibleAudioDownloadStore() override;

    // One download per translation: a call while one runs ends at once. Never throws;
    // failures end in one of the three error texts.
    Task<> downloadTranslation(BibleAudioCatalogEntry entry);
    // Stops a running download after its current book.
    void cancel(const QString &translationId);

    std::optional<BibleAudioDownloadProgress> progressFor(const QString &translationId) const;
    bool isCancelling(const QString &translationId) const;
    std::optional<QString> errorFor(const QString &translationId) const;
    void clearError(const QString &translationId);

    // The books with recorded audio in the translation's loaded index; none while it is
    // not loaded.
    std::optional<int> knownBookCount(const QString &translationId) const;
    int installedBookCount(const QString &translationId) const;
    Task<> removeTranslation(QString translationId);

    // Stops following the audio storage.
    void dispose();

Q_SIGNALS:
    void changed();

private:
    Task<QList<BibleBookMeta>> booksFor(QString translationId);
    void setProgress(const QString &translationId, BibleAudioDownloadProgress progress);

    Deps m_deps;
    QHash<QString, BibleAudioDownloadProgress> m_progress;
    QHash<QString, QString> m_errors;
    QSet<QString> m_stops;
    QMetaObject::Connection m_storageConnection;
};
