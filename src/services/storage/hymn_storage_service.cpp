#include "services/storage/hymn_storage_service.h"

HymnStorageService &HymnStorageService::instance()
{
    static HymnStorageService service;
    return service;
}
