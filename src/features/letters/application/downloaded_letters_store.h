#pragma once

#include "shared/state/downloaded_records_store.h"

// The letters saved one by one for offline reading: each record holds the letter's catalog object whole under "raw" and is kept under that
// object's id.
//
// Stand-in: it keeps the device-wide key, the load, the lookups and the writes; its typed
// record and the downloads that fill it come with its feature.
class DownloadedLettersStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static DownloadedLettersStore &instance();
    explicit DownloadedLettersStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
