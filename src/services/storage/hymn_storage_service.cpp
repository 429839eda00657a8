/*
 * Binds the shared manifest storage to the hymnals' preference key and folder marker, behind one
 * process-wide instance.
 */
#include "services/storage/hymn_storage_service.h"

HymnStorageService &HymnStorageService::instance()
{
    static HymnStorageService service;
    return service;
}

HymnStorageService::HymnStorageService(PreferenceStore *prefs, QObject *parent)
    : InstallManifestStorage(QStringLiteral("hymnal_manifest"), QStringLiteral("hymnals"), prefs, parent)
{ }
