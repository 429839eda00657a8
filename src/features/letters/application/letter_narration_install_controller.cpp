/*
 * Installs every collection of the manifest together with its narration, one after another. Each
 * is bundled first, then its file is measured, and the entry is installed with the combined size.
 * An error is logged and counted, and the loop goes on with the next collection. State, counters
 * and progress are members that listeners read after changed().
 */
#include "features/letters/application/letter_narration_install_controller.h"

#include "features/letters/application/letter_collection_audio.h"
#include "services/letters/letter_storage_service.h"
#include "utils/log.h"

#include <QFileInfo>

namespace {

Task<> appInstall(LetterCollectionManifestEntry entry)
{
    auto installing = LetterStorageService::instance().install(std::move(entry));
    co_await installing;
}

Task<qint64> appBundle(QString dataPath, std::function<void(double)> onProgress)
{
    auto bundling = bundleCollectionAudio(std::move(dataPath), std::move(onProgress));
    co_return co_await bundling;
}

Task<std::optional<qint64>> appFileLength(QString dataPath)
{
    const QFileInfo file(dataPath);
    // None for a missing file or a folder, which keeps an empty file with its length of 0 apart
    // from one that cannot be measured.
    co_return file.isFile() ? std::optional<qint64>(file.size()) : std::nullopt;
}

} // namespace

LetterNarrationInstallController::LetterNarrationInstallController(LetterNarrationInstallDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    if (!m_deps.manifest) {
        m_deps.manifest = [] { return LetterStorageService::instance().manifest(); };
    }
    if (!m_deps.install) {
        m_deps.install = appInstall;
    }
    if (!m_deps.bundle) {
        m_deps.bundle = appBundle;
    }
    if (!m_deps.fileLength) {
        m_deps.fileLength = appFileLength;
    }
}

Task<> LetterNarrationInstallController::run()
{
    if (m_state == BulkInstallState::downloading) {
        co_return;
    }
    const QList<LetterCollectionManifestEntry> entries = m_deps.manifest();
    // Set before the first await, so a second call made while this one waits returns at the check
    // above.
    m_state = BulkInstallState::downloading;
    m_completed = 0;
    m_failed = 0;
    m_progress = 0.0;
    m_total = int(entries.size());
    Q_EMIT changed();
    // A reset during the run clears the shown numbers; the run decides on its own.
    const int total = m_total;
    int failed = 0;
    for (int i = 0; i < total; ++i) {
        const LetterCollectionManifestEntry &entry = entries.at(i);
        try {
            std::function<void(double)> onProgress = [this, i, total](double share) {
                // For the third of four collections (i = 2), a share of 0.5 gives (2 + 0.5) / 4 =
                // 0.625.
                m_progress = (i + share) / total;
                Q_EMIT changed();
            };
            auto bundling = m_deps.bundle(entry.dataPath, std::move(onProgress));
            const qint64 narration = co_await bundling;
            auto measuring = m_deps.fileLength(entry.dataPath);
            const std::optional<qint64> length = co_await measuring;
            if (!length) {
                // Caught just below, so a file that is not there fails this collection alone and
                // skips its install.
                throw std::runtime_error("the collection file cannot be read");
            }
            LetterCollectionManifestEntry grown = entry;
            // A file of 2000 bytes with 500000 bytes of narration is installed as 502000; bodies
            // left incomplete add nothing to the sum.
            grown.fileSizeBytes = *length + narration;
            auto installing = m_deps.install(std::move(grown));
            co_await installing;
        } catch (const std::exception &error) {
            debugPrint(QStringLiteral("[LetterNarrationInstall] %1: %2").arg(entry.id, QString::fromUtf8(error.what())));
            ++m_failed;
            ++failed;
        }
        // Counts collections dealt with, failed ones included.
        m_completed = i + 1;
        m_progress = double(i + 1) / total;
        Q_EMIT changed();
    }
    // Only a run in which every collection failed ends as failed: 2 failures out of 5 end as done
    // with m_failed at 2, and an empty manifest is done at once.
    m_state = failed == total && total > 0 ? BulkInstallState::failed : BulkInstallState::done;
    m_progress = 1.0;
    Q_EMIT changed();
}

// Clears what is shown but cancels nothing: a run in progress carries on and sets the state when
// it ends.
void LetterNarrationInstallController::reset()
{
    m_state = BulkInstallState::idle;
    m_completed = 0;
    m_total = 0;
    m_failed = 0;
    m_progress = 0.0;
    Q_EMIT changed();
}
