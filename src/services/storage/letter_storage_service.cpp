#include "services/storage/letter_storage_service.h"

LetterStorageService &LetterStorageService::instance()
{
    static LetterStorageService service;
    return service;
}
