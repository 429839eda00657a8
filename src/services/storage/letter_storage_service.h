#pragma once

#include "services/storage/install_manifest_storage.h"

// The installed letter collections ("letter_collection_manifest"): the daily surfaces
// refresh when they change. The files arrive with the content downloads.
class LetterStorageService : public InstallManifestStorage
{
    Q_OBJECT

public:
    static LetterStorageService &instance();
    explicit LetterStorageService(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
