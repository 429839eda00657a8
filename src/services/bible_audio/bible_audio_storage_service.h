#pragma once

#include "utils/json.h"
#include "utils/task.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class LibrarySyncService;
class PreferenceStore;

// One installed audio book: the chapter recordings of one translation's book in one folder.
struct BibleAudioManifestEntry
{
    QString id; // "<translation>:<book>"
    QString translation;
    QString bookId;
    QString bookName;
    int chapterCount = 0;
    QString dataDir;
    qint64 installedAt = 0; // ms since the epoch
    int version = 1;
    std::optional<qint64> fileSizeBytes;

    // Throws JsonDecodeError when `id`, `translation`, `bookId`, `dataDir` or `installedAt`
    // is missing or of another type.
    static BibleAudioManifestEntry fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const BibleAudioManifestEntry &) const = default;
};

// The downloaded Bible audio: books under {documents}/bible-audio/{translation}/{book}/
// with {n}.mp3 and {n}.timing.json per chapter (licensed books also "title.mp3", and
// their translation "credits.mp3" beside the book folders), and the device-wide manifest
// of them, sorted by id. Translation and book ids reach these paths from outside (routes,
// catalogue rows, licensed grants), so every path is built only for ids that pass the id
// checks; other ids have no files. Installs and removals are saved, notified, then
// mirrored to the account's installed library as content type "bible_audio" without
// waiting.
class BibleAudioStorageService : public QObject
{
    Q_OBJECT

public:
    static inline const QString kManifestKey = QStringLiteral("bible_audio_manifest");
    static inline const QString kFolderMarker = QStringLiteral("bible-audio");
    static inline const QString kContentType = QStringLiteral("bible_audio");

    static BibleAudioStorageService &instance();
    // Defaults: the process's preference store, looked up at each use, and the shared
    // installed-library mirror.
    explicit BibleAudioStorageService(
        PreferenceStore *preferences = nullptr, LibrarySyncService *librarySync = nullptr, QObject *parent = nullptr);

    // Loads the manifest, moves its folders onto the current documents folder, drops the
    // books whose folder holds no chapter recording any more and sweeps withdrawn licensed
    // revisions once per device, saving whenever one of them changed the list. Notifies
    // nobody. A stored value that is not a list of valid entries throws and leaves the
    // manifest empty for the run; its text stays stored and is copied once under its
    // damaged-value key.
    Task<> initialize();

    QList<BibleAudioManifestEntry> manifest() const { return m_entries; }
    std::optional<BibleAudioManifestEntry> getEntry(const QString &translationId, const QString &bookId) const;
    bool isBookInstalled(const QString &translationId, const QString &bookId) const;
    bool hasAnyInstalled(const QString &translationId) const;
    int installedCount(const QString &translationId) const;

    static QString idFor(const QString &translationId, const QString &bookId);
    // Both ids are safe to put into a path or URL.
    static bool acceptsIds(const QString &translationId, const QString &bookId);

    static QString audioRoot();
    // None for ids that fail the checks.
    static std::optional<QString> bookDir(const QString &translationId, const QString &bookId);
    static std::optional<QString> creditsPath(const QString &translationId);
    static std::optional<QString> localPathForTiming(const QString &translationId, const QString &bookId, int chapter);
    static std::optional<QString> chapterPath(const QString &translationId, const QString &bookId, int chapter);
    // {n}.mp3 for n = chapter, chapter + 1, ... while each file exists.
    static QStringList chapterPathsFrom(const QString &translationId, const QString &bookId, int chapter);

    // Replaces the entry of the same id, saves, notifies.
    void install(const BibleAudioManifestEntry &entry);
    // `install` for a book whose chapters were just downloaded into `dataDir`: its id made
    // from the translation and the book, installed now.
    void installDownloadedBook(const QString &translation, const QString &bookId, const QString &bookName, int chapterCount,
        const QString &dataDir, int version, qint64 fileSizeBytes);
    // Deletes the book's folder (and the translation's credits with its last book), saves,
    // notifies; nothing for a book that is not installed.
    Task<> uninstall(QString translationId, QString bookId);

Q_SIGNALS:
    // After every install or uninstall.
    void changed();

private:
    PreferenceStore &preferences() const;
    LibrarySyncService &librarySync() const;
    void save();
    // Applies the sweep of withdrawn recordings: the entries it dropped are saved away and
    // reported as removed, without notifying.
    void dropWithdrawnRecordings();

    PreferenceStore *m_preferences;
    LibrarySyncService *m_librarySync;
    QList<BibleAudioManifestEntry> m_entries;
};
