/*
 * Tracks by translation id what is on the device, what the bucket holds, what is downloading and
 * what failed last, and answers its queries from these members alone. The coroutines wait on the
 * remote service and check after each wait that the store still exists before touching a member.
 * An entry in m_progress is also the mark that a download is running.
 */
#include "features/bible/application/translation/bible_download_store.h"

#include "constants/bible_translations.h"
#include "services/bible/remote_bible_service.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>

BibleDownloadStore::BibleDownloadStore(RemoteBibleService *remote, QObject *parent)
    : QObject(parent)
    , m_remote(remote ? *remote : RemoteBibleService::instance())
{ }

Task<> BibleDownloadStore::initialize()
{
    QPointer<BibleDownloadStore> self(this);
    for (const BibleTranslation *translation : downloadableBibleTranslations()) {
        const QString id = translation->id;
        auto asking = m_remote.isDownloaded(id);
        const bool downloaded = co_await asking;
        if (!self) {
            co_return;
        }
        // A repeated call can add ids but drops none; an id leaves the set only through
        // removeDownload.
        if (downloaded) {
            m_downloaded.insert(id);
        }
    }
    Q_EMIT changed();
    if (m_bucketAsked) {
        co_return;
    }
    // Set before the first bucket request is awaited, so a second call overlapping this one does
    // not ask again.
    m_bucketAsked = true;
    for (const BibleTranslation *translation : downloadableBibleTranslations()) {
        const QString id = translation->id;
        if (m_downloaded.contains(id)) {
            continue;
        }
        auto asking = m_remote.isInBucket(id);
        const bool held = co_await asking;
        if (!self) {
            co_return;
        }
        if (held) {
            m_inBucket.insert(id);
        }
    }
    Q_EMIT changed();
}

Task<> BibleDownloadStore::download(QString translationId)
{
    if (m_progress.contains(translationId)) {
        co_return;
    }
    m_errors.remove(translationId);
    // Stands before the first await, so a second call for the same id finds the entry and ends. It
    // also makes the translation listed from the start.
    m_progress.insert(translationId, 0.0);
    Q_EMIT changed();

    QPointer<BibleDownloadStore> self(this);
    RemoteBibleService::Progress onProgress = [self, translationId](double fraction) {
        // A late report must not put back an entry already removed: the download would look as if
        // it still ran, and the next call for that id would end at once.
        if (self && self->m_progress.contains(translationId)) {
            self->m_progress.insert(translationId, fraction);
            Q_EMIT self->changed();
        }
    };
    bool succeeded = false;
    try {
        auto downloading = m_remote.download(translationId, std::move(onProgress));
        co_await downloading;
        succeeded = true;
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BibleDownloadStore] download of %1 failed: %2").arg(translationId, errorMessage(error)));
    } catch (...) {
        debugPrint(QStringLiteral("[BibleDownloadStore] download of %1 failed").arg(translationId));
    }
    if (!self) {
        co_return;
    }
    // The outcome is recorded and the progress entry removed before the one signal, so listeners
    // never see a download that has neither ended nor is running.
    if (succeeded) {
        m_downloaded.insert(translationId);
    } else {
        m_errors.insert(translationId, kDownloadFailed);
    }
    m_progress.remove(translationId);
    Q_EMIT changed();
}

Task<> BibleDownloadStore::removeDownload(QString translationId)
{
    QPointer<BibleDownloadStore> self(this);
    auto removing = m_remote.removeDownload(translationId);
    // A failure is thrown from here, so the lines that drop the id and notify are not reached.
    co_await removing;
    if (!self) {
        co_return;
    }
    m_downloaded.remove(translationId);
    Q_EMIT changed();
}

std::optional<double> BibleDownloadStore::progressFor(const QString &translationId) const
{
    const auto found = m_progress.constFind(translationId);
    return found == m_progress.constEnd() ? std::nullopt : std::optional<double>(*found);
}

std::optional<QString> BibleDownloadStore::errorFor(const QString &translationId) const
{
    const auto found = m_errors.constFind(translationId);
    return found == m_errors.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

bool BibleDownloadStore::isListed(const QString &translationId) const
{
    // The optionals are tested for presence, not value: a download at 0.0 is listed.
    return isOffered(translationId) || progressFor(translationId) || errorFor(translationId);
}

QList<const BibleTranslation *> BibleDownloadStore::listedTranslations() const
{
    QList<const BibleTranslation *> listed;
    for (const BibleTranslation *translation : downloadableBibleTranslations()) {
        if (isListed(translation->id)) {
            listed.append(translation);
        }
    }
    return listed;
}
