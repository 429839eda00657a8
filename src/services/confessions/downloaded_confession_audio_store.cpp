#include "services/confessions/downloaded_confession_audio_store.h"

DownloadedConfessionAudioStore &DownloadedConfessionAudioStore::instance()
{
    static DownloadedConfessionAudioStore store;
    return store;
}

DownloadedConfessionAudioStore::DownloadedConfessionAudioStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedConfessionAudioStore"),
        // Decoding the whole record here makes a field of the wrong type end the read, as
        // a bad id does.
        {kKey, [](const Json &record) { return DownloadedConfessionAudio::fromJson(record).id; }, false, "sizeBytes", "downloadedAtMs"},
        prefs, parent)
{ }

std::optional<DownloadedConfessionAudio> DownloadedConfessionAudioStore::entryFor(const QString &documentId) const
{
    const std::optional<Json> stored = DownloadedRecordsStore::entryFor(documentId);
    if (!stored) {
        return std::nullopt;
    }
    // Every stored record decoded when it was read or put.
    return DownloadedConfessionAudio::fromJson(*stored);
}

Task<> DownloadedConfessionAudioStore::put(DownloadedConfessionAudio record)
{
    auto storing = DownloadedRecordsStore::put(record.toJson());
    co_await storing;
}
