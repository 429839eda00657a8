#pragma once

#include "services/downloads/downloaded_records_store.h"

// The letter narrations downloaded in full, by the id of the letter body they read.
//
// Stand-in: it keeps the device-wide key, the load, the lookups and the writes; its typed
// record and the downloads that fill it come with its feature.
class DownloadedLetterAudioStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static DownloadedLetterAudioStore &instance();
    explicit DownloadedLetterAudioStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
};
