/*
 * Handles a council's available documents as one unit for offline reading, sending each to one of
 * two stores by whether it carries a letter id. Lookup, saving and removal make that choice in the
 * same order, so a document is looked for in the store that saved it. Saving and removal are
 * coroutines that await one document at a time and swallow its failure. No outcome is tracked
 * here: statusFor() asks the stores again each time.
 */
#include "features/councils/application/council_offline_pack_service.h"

#include "features/confessions/application/confession_offline_pack_service.h"
#include "features/letters/application/letter_download_service.h"
#include "utils/clock.h"

CouncilOfflinePackService &CouncilOfflinePackService::instance()
{
    static CouncilOfflinePackService service;
    return service;
}

CouncilOfflinePackService::CouncilOfflinePackService()
    : CouncilOfflinePackService(CouncilOfflinePackDeps{})
{ }

// The pointers in `deps` are borrowed, so what they point to must outlive the service.
CouncilOfflinePackService::CouncilOfflinePackService(CouncilOfflinePackDeps deps)
    : m_deps(deps)
{ }

ConfessionOfflinePackService &CouncilOfflinePackService::confessions() const
{
    return m_deps.confessions ? *m_deps.confessions : ConfessionOfflinePackService::instance();
}

LetterDownloadService &CouncilOfflinePackService::letters() const
{
    return m_deps.letters ? *m_deps.letters : LetterDownloadService::instance();
}

bool CouncilOfflinePackService::isDocumentOffline(const CouncilDocument &document) const
{
    if (!document.isAvailable()) {
        return false;
    }
    // The letter id is tested first, as in saving and removal; a different order here could ask
    // the wrong store. The dereference of `documentId` below relies on isAvailable() having
    // refused a document with neither id.
    if (document.letterId) {
        return letters().isTextDownloaded(*document.letterId);
    }
    return confessions().isTextOffline(*document.documentId);
}

CouncilOfflineStatus CouncilOfflinePackService::statusFor(const Council &council) const
{
    CouncilOfflineStatus status;
    // A document counts as pending or available, never both: three documents with one pending and
    // one saved give available 2, offline 1, pending 1.
    for (const CouncilDocument &document : council.documents) {
        if (!document.isAvailable()) {
            ++status.pending;
            continue;
        }
        ++status.available;
        if (isDocumentOffline(document)) {
            ++status.offline;
        }
    }
    return status;
}

Task<CouncilOfflineStatus> CouncilOfflinePackService::download(Council council, std::function<void(double)> onProgress)
{
    const QList<CouncilDocument> documents = council.availableDocuments();
    if (documents.isEmpty()) {
        if (onProgress) {
            onProgress(1.0);
        }
        co_return statusFor(council);
    }
    // Read once before the loop, so a long run does not spread its letters over several times.
    const qint64 nowMs = (m_deps.clock ? *m_deps.clock : Clock::system()).nowMs();
    const int count = int(documents.size());
    for (int i = 0; i < count; ++i) {
        if (!isDocumentOffline(documents[i])) {
            auto save = downloadDocument(documents[i], nowMs);
            co_await save;
        }
        // A failed save still moves the progress on, since downloadDocument() lets nothing escape:
        // four documents report 0.25, 0.5, 0.75 and 1.0 whatever happens. `count` is not zero here
        // because the empty list returned earlier.
        if (onProgress) {
            onProgress(double(i + 1) / count);
        }
    }
    co_return statusFor(council);
}

Task<> CouncilOfflinePackService::downloadDocument(CouncilDocument document, qint64 nowMs)
{
    try {
        if (document.letterId) {
            auto save = letters().downloadText(*document.letterId, nowMs);
            co_await save;
        } else if (document.documentId) {
            auto save = confessions().ensureTextInstalled(*document.documentId);
            co_await save;
        }
    } catch (...) {
        // The document stays not offline; the next status shows the work left.
    }
}

Task<> CouncilOfflinePackService::remove(Council council)
{
    // Each removal catches its own failure: a loop that goes round again after a catch
    // around an await is unsafe with this compiler.
    const QList<CouncilDocument> documents = council.availableDocuments();
    for (const CouncilDocument &document : documents) {
        auto removal = removeDocument(document);
        co_await removal;
    }
}

Task<> CouncilOfflinePackService::removeDocument(CouncilDocument document)
{
    try {
        if (document.letterId) {
            auto removal = letters().deleteText(*document.letterId);
            co_await removal;
        } else if (document.documentId) {
            auto removal = confessions().removeText(*document.documentId);
            co_await removal;
        }
    } catch (...) {
        // What stays is still counted as offline; the next document goes on.
    }
}
