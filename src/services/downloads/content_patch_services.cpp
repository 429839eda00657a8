#include "services/downloads/content_patch_services.h"

HymnCollectionCatalogService &HymnCollectionCatalogService::instance()
{
    static HymnCollectionCatalogService service;
    return service;
}

QCoro::Task<> HymnCollectionCatalogService::refreshOutdatedInstalls()
{
    co_return;
}

CommentaryPatchService &CommentaryPatchService::instance()
{
    static CommentaryPatchService service;
    return service;
}

QCoro::Task<QStringList> CommentaryPatchService::refreshOutdatedInstalls()
{
    co_return QStringList();
}
