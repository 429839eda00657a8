#pragma once

#include "services/downloads/downloaded_records_store.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QString>

#include <optional>

// One letter body whose narration is wholly on this device: recorded once every clip of it
// arrived.
struct DownloadedLetterAudio
{
    QString id; // the body id
    qint64 clipCount = 0; // one clip per paragraph
    qint64 sizeBytes = 0; // the clip files together
    qint64 downloadedAtMs = 0;

    // "id" text or null ("" then); the numbers integers or null (0 then). Throws
    // JsonDecodeError for a key of another type.
    static DownloadedLetterAudio fromJson(const Json &json);
    // "id", "clipCount", "sizeBytes", "downloadedAtMs".
    Json toJson() const;

    bool operator==(const DownloadedLetterAudio &) const = default;
};

// The letter narrations downloaded in full, by the id of the letter body they read, under
// the device-wide key "downloaded_letter_audio_v1". A record with an empty id is kept under
// "". A stored list is read up to its first record that does not decode.
class DownloadedLetterAudioStore : public DownloadedRecordsStore
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("downloaded_letter_audio_v1");

    static DownloadedLetterAudioStore &instance();
    explicit DownloadedLetterAudioStore(PreferenceStore *prefs = nullptr, QObject *parent = nullptr);

    std::optional<DownloadedLetterAudio> entryFor(const QString &bodyId) const;
    // Inserts or replaces the record of its body (a replaced one keeps its place), persists
    // and notifies.
    Task<> put(DownloadedLetterAudio record);
    // A record already in its stored JSON form.
    using DownloadedRecordsStore::put;
};
