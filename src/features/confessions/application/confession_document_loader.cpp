/*
 * Serves a document from the first of three places that has it: the cache of finished documents,
 * the table of reads still running, or a new read that loads and decodes the asset. An id moves
 * from the running table to the cache when its read succeeds, and leaves the table when it fails.
 */
#include "features/confessions/application/confession_document_loader.h"

#include "features/confessions/domain/confession_document_codec.h"
#include "services/assets/asset_source.h"

ConfessionDocumentLoader &ConfessionDocumentLoader::instance()
{
    static ConfessionDocumentLoader loader;
    return loader;
}

ConfessionDocumentLoader::ConfessionDocumentLoader()
    : ConfessionDocumentLoader(Deps{})
{ }

ConfessionDocumentLoader::ConfessionDocumentLoader(Deps deps)
    : m_assets(deps.assets ? deps.assets : &AssetSource::instance())
{ }

QCoro::Task<ConfessionDocument> ConfessionDocumentLoader::load(QString documentId)
{
    if (const auto cached = m_cache.constFind(documentId); cached != m_cache.constEnd()) {
        co_return *cached;
    }
    if (const auto running = m_loading.constFind(documentId); running != m_loading.constEnd()) {
        // Copied out of the hash, because the entry may be removed while this coroutine is
        // suspended.
        const SharedFuture<ConfessionDocument> joined = *running;
        co_return co_await joined;
    }
    const SharedFuture<ConfessionDocument> reading = share(read(documentId));
    // A read that has already finished cannot be joined, so it is not listed as running.
    if (!reading.isReady()) {
        m_loading.insert(documentId, reading);
    }
    try {
        ConfessionDocument document = co_await reading;
        m_loading.remove(documentId);
        m_cache.insert(documentId, document);
        co_return document;
    } catch (...) {
        m_loading.remove(documentId);
        throw;
    }
}

QCoro::Task<ConfessionDocument> ConfessionDocumentLoader::read(QString documentId)
{
    const QString path = QStringLiteral("assets/confessions/") + documentId + QStringLiteral(".json");
    // The segment test comes first, so an id it rejects never reaches the asset lookup.
    if (!AssetSource::isSafeSegment(documentId) || !m_assets->exists(path)) {
        throw StateError(QStringLiteral("Confession document not found: ") + documentId);
    }
    const QString text = co_await m_assets->loadString(path);
    auto decoding = decodeConfessionDocument(text);
    co_return co_await decoding;
}
