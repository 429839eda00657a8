/*
 * Runs narration downloads and removals for single collections and keeps the progress, removal
 * marks and counts a screen draws from. Both actions look the collection up in the manifest, mark
 * it busy, await the work, clear the mark and then recount the status. The owner may be gone after
 * an await, so each coroutine asks its own copy of the mounted callback before it touches a member
 * again.
 */
#include "features/letters/application/letter_collection_audio_half.h"

#include "features/letters/application/letter_collection_audio.h"
#include "services/letters/downloaded_letter_audio_store.h"
#include "services/letters/letter_storage_service.h"

#include <QFileInfo>

namespace {

Task<qint64> halfAppBundle(QString dataPath, std::function<void(double)> onProgress)
{
    auto bundling = bundleCollectionAudio(std::move(dataPath), std::move(onProgress));
    co_return co_await bundling;
}

Task<> halfAppRemove(QString dataPath)
{
    auto removing = removeCollectionAudio(std::move(dataPath), DownloadedLetterAudioStore::instance());
    co_await removing;
}

} // namespace

// Parts left empty get the app's own, except confirmRemoval, runRemoval and showSnack: without
// either of the first two a removal does nothing, and without the last a failed download stays
// unannounced.
LetterCollectionAudioHalf::LetterCollectionAudioHalf(
    LetterCollectionAudioHalfDeps deps, std::function<bool()> mounted, std::function<void()> rebuild)
    : m_deps(std::move(deps))
    , m_mounted(std::move(mounted))
    , m_rebuild(std::move(rebuild))
{
    if (!m_deps.manifest) {
        m_deps.manifest = [] { return LetterStorageService::instance().manifest(); };
    }
    if (!m_deps.records) {
        m_deps.records = &DownloadedLetterAudioStore::instance();
    }
    if (!m_deps.bundle) {
        m_deps.bundle = halfAppBundle;
    }
    if (!m_deps.removeAudio) {
        m_deps.removeAudio = halfAppRemove;
    }
}

// Gives a copy, so callers can keep the entry across their awaits; of entries sharing an id the
// first wins.
std::optional<LetterCollectionManifestEntry> LetterCollectionAudioHalf::entryFor(const QString &collectionId) const
{
    for (const LetterCollectionManifestEntry &entry : m_deps.manifest()) {
        if (entry.id == collectionId) {
            return entry;
        }
    }
    return std::nullopt;
}

Task<> LetterCollectionAudioHalf::refreshAudioStatus()
{
    // Copied into the coroutine's frame, because reading m_mounted after the await would touch a
    // destroyed object if the screen went meanwhile.
    const std::function<bool()> mounted = m_mounted;
    DownloadedLetterAudioStore *records = m_deps.records;
    auto initializing = records->initialize();
    co_await initializing;
    if (!mounted()) {
        co_return;
    }
    // Built aside and swapped in without an await between, so views never see a half-finished
    // count, and collections no longer in the manifest drop out. Three bodies with two recorded
    // count as downloaded 2, total 3.
    QHash<QString, LetterCollectionAudioStatus> status;
    for (const LetterCollectionManifestEntry &entry : m_deps.manifest()) {
        if (!QFileInfo(entry.dataPath).isFile()) {
            continue;
        }
        const QList<LetterBody> bodies = _bodiesIn(entry.dataPath);
        LetterCollectionAudioStatus counted;
        counted.total = int(bodies.size());
        for (const LetterBody &body : bodies) {
            counted.downloaded += records->isDownloaded(body.id) ? 1 : 0;
        }
        status.insert(entry.id, counted);
    }
    m_status = std::move(status);
    m_rebuild();
}

LibraryPartState LetterCollectionAudioHalf::audioStateFor(const QString &collectionId, bool installed) const
{
    const bool busy = m_progress.contains(collectionId) || m_removing.contains(collectionId);
    // A collection without a count, as before the first refresh or when its file is not there, is
    // passed on as none, which differs from a count of 0 of 0.
    const auto found = m_status.constFind(collectionId);
    return letterCollectionAudioState(
        busy, installed, found == m_status.cend() ? std::nullopt : std::optional<LetterCollectionAudioStatus>(*found));
}

Task<> LetterCollectionAudioHalf::downloadCollectionAudio(QString collectionId)
{
    const std::optional<LetterCollectionManifestEntry> entry = entryFor(collectionId);
    if (!entry) {
        co_return;
    }
    const std::function<bool()> mounted = m_mounted;
    // The key's presence, not its value, makes audioStateFor see the collection as busy, so 0.0
    // already counts.
    m_progress.insert(collectionId, 0.0);
    m_rebuild();
    std::optional<QString> failure;
    try {
        std::function<void(double)> onProgress = [this, mounted, collectionId](double share) {
            if (mounted()) {
                m_progress.insert(collectionId, share);
                m_rebuild();
            }
        };
        auto bundling = m_deps.bundle(entry->dataPath, std::move(onProgress));
        co_await bundling;
    } catch (const std::exception &error) {
        // Only the text is kept here: a catch block cannot co_await, and the cleanup and recount
        // below must run after success and failure alike.
        failure = QString::fromUtf8(error.what());
    }
    if (!mounted()) {
        co_return;
    }
    if (failure && m_deps.showSnack) {
        m_deps.showSnack(QStringLiteral("Narration download failed: ") + *failure);
    }
    m_progress.remove(collectionId);
    m_rebuild();
    auto recounting = refreshAudioStatus();
    co_await recounting;
}

Task<> LetterCollectionAudioHalf::removeCollectionNarration(QString collectionId, QString label)
{
    const std::optional<LetterCollectionManifestEntry> entry = entryFor(collectionId);
    if (!entry || !m_deps.confirmRemoval || !m_deps.runRemoval) {
        co_return;
    }
    const std::function<bool()> mounted = m_mounted;
    auto asking = m_deps.confirmRemoval(letterNarrationRemovalName(label), letterNarrationRemovalMessage(label));
    const bool confirmed = co_await asking;
    // The screen may close while the question is open; then nothing is deleted even if the answer
    // was yes.
    if (!confirmed || !mounted()) {
        co_return;
    }
    m_removing.insert(collectionId);
    m_rebuild();
    std::function<Task<>(QString)> removeAudio = m_deps.removeAudio;
    const QString dataPath = entry->dataPath;
    // Captures the callable and the path by value instead of this, so the deletion itself does not
    // depend on the screen's object staying alive.
    std::function<Task<>()> removal = [removeAudio, dataPath] { return removeAudio(dataPath); };
    auto removing = m_deps.runRemoval(letterNarrationRemovalName(label), std::move(removal));
    co_await removing;
    if (!mounted()) {
        co_return;
    }
    // The mark goes before the recount, so until that ends the collection shows its earlier count.
    m_removing.remove(collectionId);
    m_rebuild();
    auto recounting = refreshAudioStatus();
    co_await recounting;
}
