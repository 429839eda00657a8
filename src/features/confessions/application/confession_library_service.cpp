/*
 * Hands document requests on to a document loader, the shared one by default, so the loader's
 * cache and joined reads serve these calls too.
 */
#include "features/confessions/application/confession_library_service.h"

#include "features/confessions/application/confession_document_loader.h"

ConfessionLibraryService &ConfessionLibraryService::instance()
{
    static ConfessionLibraryService service;
    return service;
}

ConfessionLibraryService::ConfessionLibraryService()
    : ConfessionLibraryService(ConfessionDocumentLoader::instance())
{ }

ConfessionLibraryService::ConfessionLibraryService(ConfessionDocumentLoader &loader)
    : m_loader(loader)
{ }

QCoro::Task<ConfessionDocument> ConfessionLibraryService::loadDocument(QString documentId)
{
    // Nothing is caught here, so a failed load reaches the caller.
    auto load = m_loader.load(documentId);
    co_return co_await load;
}
