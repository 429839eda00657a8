#pragma once

#include "services/confessions/downloaded_confession_audio.h"
#include "services/downloads/downloaded_records_store.h"
#include "utils/task.h"

#include <optional>

// The confession documents whose narration is on this device, by document id, under the
// device-wide key "downloaded_confession_audio_v1" (a change of user keeps them). A stored
// list is read up to its first record that does not decode; the records before it stay,
// and the store counts as loaded.
class DownloadedConfessionAudioStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("downloaded_confession_audio_v1");

    static DownloadedConfessionAudioStore &instance();
    explicit DownloadedConfessionAudioStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    std::optional<DownloadedConfessionAudio> entryFor(const QString &documentId) const;
    // Inserts or replaces the record of its document (a replaced one keeps its place),
    // persists and notifies.
    Task<> put(DownloadedConfessionAudio record);
};
