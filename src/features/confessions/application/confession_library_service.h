#pragma once

#include "features/confessions/domain/confession_document.h"

#include <QCoroTask>
#include <QString>

class ConfessionDocumentLoader;

// Where every screen and daily surface gets confession documents: through the one
// loader, so its cache and in-flight loads serve them all.
class ConfessionLibraryService
{
public:
    static ConfessionLibraryService &instance();
    ConfessionLibraryService();
    explicit ConfessionLibraryService(ConfessionDocumentLoader &loader);

    // Fails when the document cannot be found or read.
    QCoro::Task<ConfessionDocument> loadDocument(QString documentId);

    ConfessionDocumentLoader &loader() const { return m_loader; }

private:
    ConfessionDocumentLoader &m_loader;
};
