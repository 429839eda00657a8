/*
 * Keeps the list of installed audio books, one entry per translation and book, and works out where
 * their files lie. initialize must run first to fill the list from the preference store; it drops
 * books whose recordings are gone or withdrawn. After that, install and uninstall change the list
 * in memory, save it whole, emit the change signal and then tell the library sync. The path
 * helpers are built on bookDir and creditsPath, which refuse ids that fail the id checks, and do
 * not consult the list.
 */
#include "services/bible_audio/bible_audio_storage_service.h"

#include "services/bible/bible_ids.h"
#include "services/bible_audio/withdrawn_recordings.h"
#include "services/downloads/stored_manifest.h"
#include "services/preferences/preference_store.h"
#include "services/sync/library_sync_service.h"
#include "utils/app_paths.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace JsonRead;

namespace {

// A book folder still holding one chapter's recording ({n}.mp3). A book downloaded without
// its first chapter (an edition that lacks it) is installed, so the first chapter alone
// does not decide.
bool holdsChapterRecording(const QString &folder)
{
    // "12.mp3" matches, while "credits.mp3", "0.mp3" and "01.mp3" do not. A folder that does not
    // exist lists no files and so holds no recording.
    static const QRegularExpression chapterFile(QStringLiteral("^[1-9][0-9]*\\.mp3$"));
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.mp3")}, QDir::Files);
    return std::any_of(names.begin(), names.end(), [](const QString &name) { return chapterFile.match(name).hasMatch(); });
}

} // namespace

// The ids, the folder and the install time must be there, since an entry cannot be found or
// checked without most of them; name, chapter count and version fall back to defaults.
BibleAudioManifestEntry BibleAudioManifestEntry::fromJson(const Json &json)
{
    requireObject(json, "bible audio manifest entry");
    BibleAudioManifestEntry entry;
    entry.id = requiredString(json, "id");
    entry.translation = requiredString(json, "translation");
    entry.bookId = requiredString(json, "bookId");
    entry.bookName = stringOr(json, "bookName", QString());
    entry.chapterCount = int(intOr(json, "chapterCount", 0));
    entry.dataDir = requiredString(json, "dataDir");
    entry.installedAt = requiredInt(json, "installedAt");
    entry.version = int(intOr(json, "version", 1));
    entry.fileSizeBytes = optionalInt(json, "fileSizeBytes");
    return entry;
}

Json BibleAudioManifestEntry::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["translation"] = ss(translation);
    json["bookId"] = ss(bookId);
    json["bookName"] = ss(bookName);
    json["chapterCount"] = chapterCount;
    json["dataDir"] = ss(dataDir);
    json["installedAt"] = installedAt;
    json["version"] = version;
    // An unknown size is written as null, which keeps it apart from a real size of 0.
    json["fileSizeBytes"] = fileSizeBytes ? Json(*fileSizeBytes) : Json(nullptr);
    return json;
}

BibleAudioStorageService &BibleAudioStorageService::instance()
{
    static BibleAudioStorageService service;
    return service;
}

BibleAudioStorageService::BibleAudioStorageService(PreferenceStore *preferences, LibrarySyncService *librarySync, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_librarySync(librarySync)
{ }

PreferenceStore &BibleAudioStorageService::preferences() const
{
    // The shared store is looked up on use, not in the constructor, so building this service does
    // not also build the store. librarySync works the same way.
    return m_preferences ? *m_preferences : PreferenceStore::instance();
}

LibrarySyncService &BibleAudioStorageService::librarySync() const
{
    return m_librarySync ? *m_librarySync : LibrarySyncService::instance();
}

Task<> BibleAudioStorageService::initialize()
{
    // The list is emptied before the first wait, so a repeated call does not double the entries.
    // Until the read is done, queries find nothing installed.
    m_entries.clear();
    const QString tag = QStringLiteral("BibleAudioStorageService");
    auto reading = readStoredManifestList(&preferences(), kManifestKey, kFolderMarker, tag);
    const std::optional<StoredManifestList> stored = co_await reading;
    if (stored) {
        const QList<BibleAudioManifestEntry> entries
            = decodeStoredManifestEntries<BibleAudioManifestEntry>(preferences(), kManifestKey, tag, stored->list);
        bool dropped = false;
        for (const BibleAudioManifestEntry &entry : entries) {
            // An entry stays only while its folder still has a chapter file. Entries dropped here
            // are saved away locally, but no uninstall is reported to the library sync, unlike
            // withdrawn ones.
            if (holdsChapterRecording(entry.dataDir)) {
                m_entries.append(entry);
            } else {
                dropped = true;
            }
        }
        // A rebased list is written back even when no entry was dropped; an unchanged list is not
        // rewritten.
        if (dropped || stored->rebased) {
            save();
        }
    }
    // Runs on the entries that survived the folder check, and also when no stored list was found,
    // where the list is empty.
    dropWithdrawnRecordings();
}

void BibleAudioStorageService::dropWithdrawnRecordings()
{
    const QList<BibleAudioManifestEntry> kept = removeWithdrawnRecordings(m_entries, &audioRoot, preferences());
    // Equal sizes are taken to mean that nothing was withdrawn, and then neither the store nor the
    // sync is touched.
    if (kept.size() == m_entries.size()) {
        return;
    }
    // The old list is copied before it is replaced, because the loop below finds the removed
    // entries by comparing the two.
    const QList<BibleAudioManifestEntry> held = m_entries;
    m_entries = kept;
    save();
    for (const BibleAudioManifestEntry &entry : held) {
        if (!kept.contains(entry)) {
            fireAndForget(librarySync().recordUninstall(kContentType, entry.id), QStringLiteral("[BibleAudioStorageService] mirror"));
        }
    }
}

// Answers a copy, so the caller's entry stays usable after the list changes; uninstall depends on
// this.
std::optional<BibleAudioManifestEntry> BibleAudioStorageService::getEntry(const QString &translationId, const QString &bookId) const
{
    const QString id = idFor(translationId, bookId);
    for (const BibleAudioManifestEntry &entry : m_entries) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

bool BibleAudioStorageService::isBookInstalled(const QString &translationId, const QString &bookId) const
{
    return getEntry(translationId, bookId).has_value();
}

bool BibleAudioStorageService::hasAnyInstalled(const QString &translationId) const
{
    return installedCount(translationId) > 0;
}

int BibleAudioStorageService::installedCount(const QString &translationId) const
{
    return int(std::count_if(
        m_entries.begin(), m_entries.end(), [&](const BibleAudioManifestEntry &entry) { return entry.translation == translationId; }));
}

QString BibleAudioStorageService::idFor(const QString &translationId, const QString &bookId)
{
    // The id, such as "kjv:john", is the key by which entries are found, replaced and removed, and
    // the one reported to the library sync.
    return translationId + QLatin1Char(':') + bookId;
}

bool BibleAudioStorageService::acceptsIds(const QString &translationId, const QString &bookId)
{
    // Both ids become folder names under the audio root, so both must pass before a path is built
    // from them.
    return BibleIds::isServableTranslationId(translationId) && BibleIds::isValidBookId(bookId);
}

QString BibleAudioStorageService::audioRoot()
{
    return AppPaths::documents() + QLatin1Char('/') + kFolderMarker;
}

std::optional<QString> BibleAudioStorageService::bookDir(const QString &translationId, const QString &bookId)
{
    if (!acceptsIds(translationId, bookId)) {
        return std::nullopt;
    }
    return audioRoot() + QLatin1Char('/') + translationId + QLatin1Char('/') + bookId;
}

std::optional<QString> BibleAudioStorageService::creditsPath(const QString &translationId)
{
    if (!BibleIds::isServableTranslationId(translationId)) {
        return std::nullopt;
    }
    // The credits lie beside the book folders, not in one, so removing a book's folder leaves them
    // for the translation's other books.
    return audioRoot() + QLatin1Char('/') + translationId + QStringLiteral("/credits.mp3");
}

std::optional<QString> BibleAudioStorageService::localPathForTiming(const QString &translationId, const QString &bookId, int chapter)
{
    const auto dir = bookDir(translationId, bookId);
    if (!dir || chapter < 1) {
        return std::nullopt;
    }
    return *dir + QLatin1Char('/') + QString::number(chapter) + QStringLiteral(".timing.json");
}

std::optional<QString> BibleAudioStorageService::chapterPath(const QString &translationId, const QString &bookId, int chapter)
{
    const auto dir = bookDir(translationId, bookId);
    if (!dir || chapter < 1) {
        return std::nullopt;
    }
    return *dir + QLatin1Char('/') + QString::number(chapter) + QStringLiteral(".mp3");
}

QStringList BibleAudioStorageService::chapterPathsFrom(const QString &translationId, const QString &bookId, int chapter)
{
    QStringList paths;
    // Collects an unbroken run and stops at the first gap. With chapters 1, 2 and 4 on disk, a
    // start at 1 gives two paths and a start at 3 gives none. A start below 1 counts as 1, and
    // refused ids end the loop on its first turn.
    for (int n = std::max(1, chapter);; ++n) {
        const auto path = chapterPath(translationId, bookId, n);
        if (!path || !QFileInfo(*path).isFile()) {
            break;
        }
        paths.append(*path);
    }
    return paths;
}

void BibleAudioStorageService::installDownloadedBook(const QString &translation, const QString &bookId, const QString &bookName,
    int chapterCount, const QString &dataDir, int version, qint64 fileSizeBytes)
{
    BibleAudioManifestEntry installed;
    installed.id = idFor(translation, bookId);
    installed.translation = translation;
    installed.bookId = bookId;
    installed.bookName = bookName;
    installed.chapterCount = chapterCount;
    installed.dataDir = dataDir;
    installed.installedAt = Clock::system().nowMs();
    installed.version = version;
    installed.fileSizeBytes = fileSizeBytes;
    install(installed);
}

void BibleAudioStorageService::install(const BibleAudioManifestEntry &entry)
{
    // Installing a book again replaces its entry, so an id occurs once in the list.
    m_entries.removeIf([&](const BibleAudioManifestEntry &other) { return other.id == entry.id; });
    m_entries.append(entry);
    // Sorting by id keeps a translation's books together and makes the saved order independent of
    // the order of installs.
    std::sort(m_entries.begin(), m_entries.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
    save();
    Q_EMIT changed();
    // The sync runs on its own after the local state is saved and announced, so install does not
    // wait for it.
    fireAndForget(librarySync().recordInstall(kContentType, entry.id), QStringLiteral("[BibleAudioStorageService] mirror"));
}

Task<> BibleAudioStorageService::uninstall(QString translationId, QString bookId)
{
    const auto entry = getEntry(translationId, bookId);
    if (!entry) {
        co_return;
    }
    // QDir takes an empty path as the current directory, so an entry without a folder must not
    // reach the recursive removal.
    if (!entry->dataDir.isEmpty() && QFileInfo(entry->dataDir).isDir()) {
        QDir(entry->dataDir).removeRecursively();
    }
    m_entries.removeIf([&](const BibleAudioManifestEntry &other) { return other.id == entry->id; });
    // The entry has to leave the list before this check, or the book being removed would still
    // count and the credits would stay. They go with the translation's last book.
    if (!hasAnyInstalled(entry->translation)) {
        if (const auto credits = creditsPath(entry->translation)) {
            QFile::remove(*credits);
        }
    }
    save();
    Q_EMIT changed();
    // The id comes from the copy taken at the start, as the list no longer holds the entry.
    fireAndForget(librarySync().recordUninstall(kContentType, entry->id), QStringLiteral("[BibleAudioStorageService] mirror"));
}

// Writes the whole list under one key, an empty list as an empty array. It does not emit the
// change signal; install and uninstall do that after calling it.
void BibleAudioStorageService::save()
{
    Json list = Json::array();
    for (const BibleAudioManifestEntry &entry : m_entries) {
        list.push_back(entry.toJson());
    }
    preferences().setString(kManifestKey, toJsonString(list));
}
