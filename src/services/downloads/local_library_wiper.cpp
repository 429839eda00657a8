/*
 * Empties the device of downloaded content in three passes that run one after another: the content
 * folders on disk, then the records of four stores, then the two data services, which are
 * invalidated only once files and records have been dealt with. An exception while deleting a
 * folder or clearing a store is logged and passed over, so the later passes still run. Without a
 * documents folder the first pass is skipped and the other two go ahead.
 */
#include "services/downloads/local_library_wiper.h"

#include "services/confessions/downloaded_confession_audio_store.h"
#include "services/downloads/content_storage_root.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/downloaded_letters_store.h"
#include "services/letters/letter_data_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The text is taken by value so that the coroutine owns it across the await; the store is a bare
// pointer and must outlive the task.
Task<> clearDownloadedRecords(DownloadedRecordsStore *store, QString what)
{
    // Apart from the loop over the stores: a catch inside a loop that awaits again breaks
    // the coroutine's frame with this compiler.
    try {
        auto clearing = store->clear();
        co_await clearing;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LocalLibraryWiper] %1 not cleared: %2").arg(what, errorMessage(error)));
    }
}

} // namespace

const QStringList &LocalLibraryWiper::contentFolders()
{
    // Each entry is a single folder name that wipeAll joins to the documents path with one slash;
    // a content folder missing from this list survives the wipe.
    static const QStringList folders = {QStringLiteral("letters"), QStringLiteral("letter_audio_downloads"), QStringLiteral("hymnals"),
        QStringLiteral("hymn_downloads"), QStringLiteral("hymn_scores"), QStringLiteral("confessions"),
        QStringLiteral("confession_audio_downloads"), QStringLiteral("commentaries")};
    return folders;
}

bool LocalLibraryWiper::removeContentFolder(const QString &folder)
{
    const QFileInfo info(folder);
    // A link put in a folder's place would lead the deletion out of the documents folder:
    // only the link goes. Inside a folder, links are removed without being followed too.
    if (info.isSymLink() || !info.isDir()) {
        // QFile::remove deletes a link itself, and also a plain file that stands in the folder's
        // place. For a path with nothing there it answers false, which is why wipeAll tests for
        // existence first.
        return QFile::remove(folder);
    }
    // Deletion goes on past an entry that cannot be removed, so false can mean a partly emptied
    // folder.
    return QDir(folder).removeRecursively();
}

Task<> LocalLibraryWiper::wipeAll()
{
    auto wiping = wipeAll(LocalLibraryWipeDeps{});
    co_await wiping;
}

Task<> LocalLibraryWiper::wipeAll(LocalLibraryWipeDeps deps)
{
    // An empty std::function would throw when called, so the built-in deletion stands unless the
    // caller supplied one.
    std::function<bool(const QString &)> remove = removeContentFolder;
    if (deps.removeFolder) {
        remove = deps.removeFolder;
    }
    auto asking = currentDocumentsDir();
    const std::optional<QString> documents = co_await asking;
    if (documents) {
        try {
            for (const QString &name : contentFolders()) {
                const QString folder = *documents + QLatin1Char('/') + name;
                const QFileInfo info(folder);
                // exists() follows links and is false for one whose target is gone; the second
                // test keeps such a link from being skipped. A folder that was never created is
                // passed over without a failure being logged.
                if (!info.exists() && !info.isSymLink()) {
                    continue;
                }
                bool removed = false;
                // Caught here, an exception costs only this folder; the outer catch would end the
                // loop and leave the remaining ones.
                try {
                    removed = remove(folder);
                } catch (const std::exception &) {
                    removed = false;
                }
                if (!removed) {
                    debugPrint(QStringLiteral("[LocalLibraryWiper] could not delete %1").arg(name));
                }
            }
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[LocalLibraryWiper] folders left: %1").arg(errorMessage(error)));
        }
    }

    const std::pair<DownloadedRecordsStore *, const char *> stores[] = {
        {deps.hymns ? deps.hymns : &DownloadedHymnsStore::instance(), "downloaded hymns"},
        {deps.letters ? deps.letters : &DownloadedLettersStore::instance(), "downloaded letters"},
        {deps.letterAudio ? deps.letterAudio : &DownloadedLetterAudioStore::instance(), "downloaded letter narration"},
        {deps.confessionAudio ? deps.confessionAudio : &DownloadedConfessionAudioStore::instance(), "downloaded confession narration"},
    };
    for (const auto &[store, what] : stores) {
        auto clearing = clearDownloadedRecords(store, QString::fromLatin1(what));
        co_await clearing;
    }

    (deps.hymnData ? *deps.hymnData : HymnDataService::instance()).invalidate();
    (deps.letterData ? *deps.letterData : LetterDataService::instance()).invalidate();
}
