#pragma once

#include "shared/state/downloaded_records_store.h"

// The confession documents whose narration was downloaded, by document id.
//
// Stand-in: it keeps the device-wide key, the load, the lookups and the writes; its typed
// record and the downloads that fill it come with its feature.
class DownloadedConfessionAudioStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static DownloadedConfessionAudioStore &instance();
    explicit DownloadedConfessionAudioStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
