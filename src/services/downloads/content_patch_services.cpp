/*
 * Keeps one shared service, built on first use, whose refresh answers an empty list.
 */
#include "services/downloads/content_patch_services.h"

CommentaryPatchService &CommentaryPatchService::instance()
{
    static CommentaryPatchService service;
    return service;
}

QCoro::Task<QStringList> CommentaryPatchService::refreshOutdatedInstalls()
{
    co_return QStringList();
}
