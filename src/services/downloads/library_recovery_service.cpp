/*
 * Compares what the account lists as installed with what this device holds, and works in both
 * directions: computeRestorable finds account items missing here, and backfillInstalledToServer
 * records local items missing there. Both walk the same list of content kinds, each pairing the
 * local ids with a catalogue that is asked only when needed. A restorable item carries its own
 * install function, so restoreAll can run the items one after another without knowing their kind.
 * restoreOne watches each install and gives up on one that falls silent.
 */
#include "services/downloads/library_recovery_service.h"

#include "services/commentary/commentary_catalog_service.h"
#include "services/confessions/confession_catalog_service.h"
#include "services/confessions/confession_storage_service.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/storage/commentary_storage_service.h"
#include "services/sync/library_sync_service.h"
#include "utils/async.h"
#include "utils/errors.h"
#include "utils/log.h"
#include "utils/scheduler.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>

namespace {

using RestoreInstall = std::function<Task<>(std::function<void(double)>)>;

// One content type as the restore and the back-fill see it: the ids installed here, in
// manifest order, and the catalogue's offer of every entry, fetched only when asked.
struct RecoveryKind
{
    QString type;
    // A snapshot taken when the list of kinds is built; installs finished later do not show in it.
    QStringList installedIds;
    std::function<Task<QList<RestorableItem>>()> offers;
};

template<typename Entry>
QStringList recoveryIdsOf(const QList<Entry> &manifest)
{
    QStringList ids;
    for (const Entry &entry : manifest) {
        ids.append(entry.id);
    }
    return ids;
}

// Turns typed catalogue rows into items of one common type, with the row hidden inside each
// install function. Everything is taken by value because the coroutine uses it after the fetch has
// been awaited; a failed fetch passes on to tryRecoveryOffers.
template<typename Entry>
Task<QList<RestorableItem>> recoveryOffers(QString type, Task<QList<Entry>> fetching,
    std::function<qint64(const Entry &)> bytesOf, std::function<Task<>(Entry, std::function<void(double)>)> install)
{
    const QList<Entry> rows = co_await fetching;
    QList<RestorableItem> items;
    items.reserve(rows.size());
    for (const Entry &row : rows) {
        // Holds its own copies of `install` and the row, so the item stays usable after the
        // catalogue list is gone. Nothing is downloaded until the action is called.
        RestoreInstall action = [install, row](std::function<void(double)> onProgress) { return install(row, std::move(onProgress)); };
        items.append({type, row.id, bytesOf(row), std::move(action)});
    }
    co_return items;
}

// The kind's offers, or none when its catalogue cannot be read in any way.
Task<std::optional<QList<RestorableItem>>> tryRecoveryOffers(RecoveryKind kind)
{
    // None means the catalogue was unreadable, while an empty list means it offers nothing.
    // `offers` is called inside the try so that an exception from starting the fetch is caught
    // too.
    try {
        auto fetching = kind.offers();
        co_return co_await fetching;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LibraryRecovery] %1 catalogue unavailable: %2").arg(kind.type, errorMessage(error)));
        co_return std::nullopt;
    }
}

// The restore's view of one install: when it last reported, and whether it is still
// listened to (an install given up keeps running; what it reports later goes nowhere).
struct RestoreWatch
{
    qint64 lastActivityMs = 0;
    bool listening = true;
};

// Whether the install completed; an install that throws before its first step fails too.
Task<bool> restoreOutcome(RestoreInstall install, std::function<void(double)> onProgress)
{
    // Turns failure into a plain false, so the watch loop has to tell apart only done, failed and
    // still running.
    try {
        auto installing = install(std::move(onProgress));
        co_await installing;
        co_return true;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LibraryRecovery] restore failed: %1").arg(errorMessage(error)));
        co_return false;
    }
}

} // namespace

// An item of unknown size counts as 0, so the sum can be lower than the real download: 500, 0 and
// 1200 give 1700.
qint64 RestorableLibrary::totalBytes() const
{
    qint64 total = 0;
    for (const RestorableItem &item : items) {
        total += item.bytes;
    }
    return total;
}

// Types come in the order they first appear in `items`, which a hash would lose: two commentaries
// followed by a hymnal give (commentary, 2), (hymnal, 1).
QList<QPair<QString, int>> RestorableLibrary::countsByType() const
{
    QList<QPair<QString, int>> counts;
    for (const RestorableItem &item : items) {
        auto found
            = std::find_if(counts.begin(), counts.end(), [&item](const QPair<QString, int> &count) { return count.first == item.type; });
        if (found == counts.end()) {
            counts.append({item.type, 1});
        } else {
            ++found->second;
        }
    }
    return counts;
}

LibraryRecoveryService &LibraryRecoveryService::instance()
{
    static LibraryRecoveryService service;
    return service;
}

LibraryRecoveryService::LibraryRecoveryService()
    : LibraryRecoveryService(LibraryRecoveryDeps{})
{ }

// The dependencies are borrowed pointers; a null one is replaced by the shared instance when it is
// needed, not here.
LibraryRecoveryService::LibraryRecoveryService(LibraryRecoveryDeps deps)
    : m_deps(deps)
{ }

LibrarySyncService &LibraryRecoveryService::sync() const
{
    return m_deps.sync ? *m_deps.sync : LibrarySyncService::instance();
}

namespace {

// The order of the kinds decides the order of the restorable items, and so the order in which
// restoreAll installs them. Manifest ids are read right away, while each catalogue waits for its
// `offers` call.
QList<RecoveryKind> recoveryKinds(const LibraryRecoveryDeps &deps)
{
    CommentaryStorageService &commentaries = deps.commentaries ? *deps.commentaries : CommentaryStorageService::instance();
    LetterStorageService &letters = deps.letters ? *deps.letters : LetterStorageService::instance();
    HymnStorageService &hymnals = deps.hymnals ? *deps.hymnals : HymnStorageService::instance();
    ConfessionStorageService &confessions = deps.confessions ? *deps.confessions : ConfessionStorageService::instance();
    // The catalogues are held as pointers because the lambdas below copy them and run after this
    // function has returned; capturing the locals by reference would leave them dangling.
    CommentaryCatalogService *commentaryCatalog = deps.commentaryCatalog ? deps.commentaryCatalog : &CommentaryCatalogService::instance();
    LetterCollectionCatalogService *letterCatalog = deps.letterCatalog ? deps.letterCatalog : &LetterCollectionCatalogService::instance();
    HymnCollectionCatalogService *hymnalCatalog = deps.hymnalCatalog ? deps.hymnalCatalog : &HymnCollectionCatalogService::instance();
    ConfessionCatalogService *confessionCatalog = deps.confessionCatalog ? deps.confessionCatalog : &ConfessionCatalogService::instance();
    // Confessions are installed by their storage service, unlike the other kinds, whose catalogue
    // service installs.
    ConfessionStorageService *confessionInstaller = &confessions;

    QList<RecoveryKind> kinds;
    kinds.append({CommentaryStorageService::kContentType, recoveryIdsOf(commentaries.manifest()), [commentaryCatalog] {
                      return recoveryOffers<CatalogEntry>(
                          CommentaryStorageService::kContentType, commentaryCatalog->fetchCatalog(),
                          [](const CatalogEntry &row) { return row.fileSizeBytes.value_or(0); },
                          [commentaryCatalog](CatalogEntry row, std::function<void(double)> onProgress) {
                              return commentaryCatalog->downloadAndInstall(std::move(row), std::move(onProgress));
                          });
                  }});
    kinds.append({LetterStorageService::kContentType, recoveryIdsOf(letters.manifest()), [letterCatalog] {
                      return recoveryOffers<LetterCollectionCatalogEntry>(
                          LetterStorageService::kContentType, letterCatalog->fetchCatalog(),
                          [](const LetterCollectionCatalogEntry &row) { return row.fileSizeBytes.value_or(0); },
                          [letterCatalog](LetterCollectionCatalogEntry row, std::function<void(double)> onProgress) {
                              return letterCatalog->downloadAndInstall(std::move(row), std::move(onProgress));
                          });
                  }});
    kinds.append({HymnStorageService::kContentType, recoveryIdsOf(hymnals.manifest()), [hymnalCatalog] {
                      return recoveryOffers<HymnalCatalogEntry>(
                          HymnStorageService::kContentType, hymnalCatalog->fetchCatalog(),
                          [](const HymnalCatalogEntry &row) { return row.fileSizeBytes.value_or(0); },
                          [hymnalCatalog](HymnalCatalogEntry row, std::function<void(double)> onProgress) {
                              return hymnalCatalog->downloadAndInstall(std::move(row), std::move(onProgress));
                          });
                  }});
    // Confession documents are small and their catalogue gives no size.
    kinds.append({ConfessionStorageService::kContentType, recoveryIdsOf(confessions.manifest()), [confessionCatalog, confessionInstaller] {
                      return recoveryOffers<ConfessionCatalogEntry>(
                          ConfessionStorageService::kContentType, confessionCatalog->fetchCatalog(),
                          [](const ConfessionCatalogEntry &) { return qint64(0); },
                          [confessionInstaller](ConfessionCatalogEntry row, std::function<void(double)> onProgress) {
                              return confessionInstaller->downloadAndInstall(std::move(row), std::move(onProgress));
                          });
                  }});
    return kinds;
}

} // namespace

// Per kind, takes the account's ids, removes those installed here and keeps what the catalogue
// offers. With a, b and c in the account, b installed and a and d on offer, only a is restorable:
// c has no offer and d was never in the account.
Task<RestorableLibrary> LibraryRecoveryService::computeRestorable()
{
    RestorableLibrary library;
    auto listing = sync().fetchInstalled();
    const QList<InstalledLibraryItem> account = co_await listing;
    // An account that lists nothing ends here, before any manifest or catalogue is read.
    if (account.isEmpty()) {
        co_return library;
    }
    // Grouped by type because ids are compared only within their own kind. A type that no kind
    // below handles is never looked up.
    QHash<QString, QSet<QString>> listed;
    for (const InstalledLibraryItem &item : account) {
        listed[item.contentType].insert(item.itemId);
    }
    for (const RecoveryKind &kind : recoveryKinds(m_deps)) {
        // value() gives a copy, or an empty set for a type the account does not list, so the
        // removals leave `listed` as it was.
        QSet<QString> missing = listed.value(kind.type);
        for (const QString &id : kind.installedIds) {
            missing.remove(id);
        }
        // Saves the catalogue request for a kind that has nothing to restore.
        if (missing.isEmpty()) {
            continue;
        }
        auto offering = tryRecoveryOffers(kind);
        const std::optional<QList<RestorableItem>> offers = co_await offering;
        // An unreadable catalogue costs only its own kind; the others are still offered.
        if (!offers) {
            continue;
        }
        for (const RestorableItem &item : *offers) {
            if (missing.contains(item.id)) {
                library.items.append(item);
            }
        }
    }
    co_return library;
}

// Runs the installs strictly one at a time, and a failed one does not stop the rest. `library` is
// a copy, so the caller's may change or go away meanwhile.
Task<RestoreResult> LibraryRecoveryService::restoreAll(
    RestorableLibrary library, std::function<void(double)> onItemProgress, std::function<void(int done, int total)> onItemDone)
{
    RestoreResult result;
    const int total = library.count();
    for (int i = 0; i < total; ++i) {
        auto restoring = restoreOne(library.items.at(i), onItemProgress);
        if (co_await restoring) {
            ++result.restored;
        } else {
            ++result.failed;
        }
        if (onItemDone) {
            // Counts finished items whether they succeeded or not: three items with the second
            // failing report 1, 2 and 3 of 3, and the result is 2 restored and 1 failed.
            onItemDone(i + 1, total);
        }
    }
    co_return result;
}

// Runs one install next to a watchdog. The install writes the time of its last report into a
// shared RestoreWatch, and the loop below wakes after each slice to compare that time with the
// clock.
Task<bool> LibraryRecoveryService::restoreOne(RestorableItem item, std::function<void(double)> onItemProgress)
{
    Scheduler &scheduler = m_deps.scheduler ? *m_deps.scheduler : Scheduler::system();
    const Clock &clock = scheduler.clock();
    if (onItemProgress) {
        // Puts the progress back to zero for this item before its install has reported anything.
        onItemProgress(0.0);
    }
    // Shared, because an install given up keeps its callback and may call it after this coroutine
    // has finished.
    auto watch = std::make_shared<RestoreWatch>();
    // Silence is measured from here, so an install that never reports is given up as well. Left at
    // 0, the watch could look stalled at the first check.
    watch->lastActivityMs = clock.nowMs();
    std::function<void(double)> reporting = [watch, onItemProgress, clock = &clock](double fraction) {
        // Without this test, a late report from an abandoned install would move the progress of
        // the item restored after it.
        if (!watch->listening) {
            return;
        }
        // Any report counts as activity, even one that repeats the same fraction.
        watch->lastActivityMs = clock->nowMs();
        if (onItemProgress) {
            onItemProgress(std::clamp(fraction, 0.0, 1.0));
        }
    };
    // Shared so that the one running install can be awaited again in every slice; a slice that
    // times out ends that wait, not the install.
    const SharedFuture<bool> outcome = share(restoreOutcome(item.install, std::move(reporting)));
    // The limit is in seconds and the clock in milliseconds: a limit of 60 would become 60000.
    const qint64 stallMs = qint64(kStallLimit.count()) * 1000;
    // Slices, so that the watchdog looks at the last activity now and then; it gives up
    // on silence, never on a long install that keeps reporting.
    while (true) {
        // The future is passed as a parameter, which is copied into the coroutine's frame. As a
        // capture it would live in the lambda object, which is destroyed at the end of this
        // statement while the task still needs it.
        auto waiting = [](SharedFuture<bool> done) -> Task<bool> { co_return co_await done; }(outcome);
        auto slice = withTimeout(scheduler, kWatchdogSlice, std::move(waiting));
        const std::optional<bool> finished = co_await slice;
        // Tests for the presence of an answer, not its value: none means the slice ran out, while
        // a contained false means the install failed and must be returned.
        if (finished) {
            watch->listening = false;
            co_return *finished;
        }
        // Looked at only between slices, so giving up can come about one slice after the limit has
        // passed. Silence of exactly the limit is still tolerated.
        if (clock.nowMs() - watch->lastActivityMs > stallMs) {
            watch->listening = false;
            debugPrint(QStringLiteral("[LibraryRecovery] %1 %2 gave no progress for %3 s; given up")
                           .arg(item.type, item.id)
                           .arg(kStallLimit.count()));
            co_return false;
        }
    }
}

// The reverse of computeRestorable: records on the account what is installed here and not yet
// listed there. No catalogue is read, since the local ids are enough.
Task<int> LibraryRecoveryService::backfillInstalledToServer()
{
    // Answers 0 before asking for the account's list, the same answer as when nothing was missing.
    if (!sync().isReady()) {
        co_return 0;
    }
    auto listing = sync().fetchInstalled();
    const QList<InstalledLibraryItem> account = co_await listing;
    // Keyed by type and id together, so an id that occurs in two kinds is not mistaken for already
    // listed.
    QSet<QPair<QString, QString>> listed;
    for (const InstalledLibraryItem &item : account) {
        listed.insert({item.contentType, item.itemId});
    }
    QList<InstalledLibraryItem> missing;
    for (const RecoveryKind &kind : recoveryKinds(m_deps)) {
        for (const QString &id : kind.installedIds) {
            if (!listed.contains({kind.type, id})) {
                missing.append({kind.type, id});
            }
        }
    }
    for (const InstalledLibraryItem &item : missing) {
        // One record at a time, each awaited before the next. An exception from any of them ends
        // the run, and the caller then gets no count.
        auto recording = sync().recordInstall(item.contentType, item.itemId);
        co_await recording;
    }
    co_return int(missing.size());
}
