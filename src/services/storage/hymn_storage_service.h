#pragma once

#include "services/storage/install_manifest_storage.h"

// The installed hymnals ("hymnal_manifest"): the daily surfaces and the study store
// refresh when they change. The files arrive with the content downloads.
class HymnStorageService : public InstallManifestStorage
{
    Q_OBJECT

public:
    static HymnStorageService &instance();
    explicit HymnStorageService(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
