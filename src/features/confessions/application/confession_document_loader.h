#pragma once

#include "features/confessions/domain/confession_document.h"
#include "utils/async.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

class AssetSource;

// Turns a document id into its document, read from the built-in file
// "assets/confessions/<id>.json". Loaded documents stay cached for the run and
// concurrent requests for one id share one read; a failed read is not remembered.
class ConfessionDocumentLoader
{
public:
    struct Deps
    {
        AssetSource *assets = nullptr; // default: AssetSource::instance()
    };

    static ConfessionDocumentLoader &instance();
    ConfessionDocumentLoader();
    explicit ConfessionDocumentLoader(Deps deps);

    // Fails with StateError when the document does not exist, FormatError when it cannot
    // be read.
    QCoro::Task<ConfessionDocument> load(QString documentId);
    bool isCached(const QString &documentId) const { return m_cache.contains(documentId); }

private:
    QCoro::Task<ConfessionDocument> read(QString documentId);

    AssetSource *m_assets;
    QHash<QString, ConfessionDocument> m_cache;
    QHash<QString, SharedFuture<ConfessionDocument>> m_loading;
};
