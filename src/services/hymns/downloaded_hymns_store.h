#pragma once

#include "services/downloads/downloaded_records_store.h"

// The hymns saved one by one for offline playback (audio per instrument, score files, words), by hymn id.
// Their files live in "hymn_downloads/<hymn id>/" under the documents folder; stored paths
// are moved onto the current documents folder when the list loads.
//
// Stand-in: it keeps the device-wide key, the load, the lookups and the writes; the score
// loader reads a record's "lyrics", "score_svg_path" and "score_map_path". Its typed record
// and the downloads that fill it come with its feature.
class DownloadedHymnsStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static DownloadedHymnsStore &instance();
    explicit DownloadedHymnsStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
