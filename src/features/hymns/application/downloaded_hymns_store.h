#pragma once

#include "shared/state/downloaded_records_store.h"

// The hymns saved one by one for offline playback (audio per instrument, score files, words), by hymn id.
//
// Stand-in: it keeps the device-wide key, the load, the lookups and the writes; its typed
// record and the downloads that fill it come with its feature.
class DownloadedHymnsStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static DownloadedHymnsStore &instance();
    explicit DownloadedHymnsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
