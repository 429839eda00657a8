/*
 * Supplies the letter collections' preference key and folder marker to the shared manifest
 * storage, behind one process-wide instance.
 */
#include "services/storage/letter_storage_service.h"

LetterStorageService &LetterStorageService::instance()
{
    static LetterStorageService service;
    return service;
}

LetterStorageService::LetterStorageService(PreferenceStore *prefs, QObject *parent)
    : InstallManifestStorage(QStringLiteral("letter_collection_manifest"), QStringLiteral("letters"), prefs, parent)
{ }
