/*
 * Translates between typed narration records and the plain JSON the shared base store keeps: put
 * encodes, entryFor decodes again, and the id callback given to the constructor decodes as well,
 * so what fromJson accepts decides which records are readable.
 */
#include "services/letters/downloaded_letter_audio_store.h"

DownloadedLetterAudio DownloadedLetterAudio::fromJson(const Json &json)
{
    using namespace JsonRead;
    requireObject(json, "downloaded letter audio");
    DownloadedLetterAudio record;
    record.id = optionalString(json, "id").value_or(QString());
    record.clipCount = intOr(json, "clipCount", 0);
    record.sizeBytes = intOr(json, "sizeBytes", 0);
    record.downloadedAtMs = intOr(json, "downloadedAtMs", 0);
    return record;
}

Json DownloadedLetterAudio::toJson() const
{
    // These names must stay equal to the ones fromJson reads, because a misspelt key would come
    // back as 0 or an empty id without an error. "sizeBytes" and "downloadedAtMs" are also named
    // in the constructor for the base store, so renaming them means changing three places.
    return Json{{"id", ss(id)}, {"clipCount", clipCount}, {"sizeBytes", sizeBytes}, {"downloadedAtMs", downloadedAtMs}};
}

DownloadedLetterAudioStore &DownloadedLetterAudioStore::instance()
{
    static DownloadedLetterAudioStore store;
    return store;
}

DownloadedLetterAudioStore::DownloadedLetterAudioStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedLetterAudioStore"),
        // Decoding the whole record here makes a field of the wrong type end the read.
        {kKey, [](const Json &record) { return DownloadedLetterAudio::fromJson(record).id; }, false, "sizeBytes", "downloadedAtMs"}, prefs,
        parent)
{ }

std::optional<DownloadedLetterAudio> DownloadedLetterAudioStore::entryFor(const QString &bodyId) const
{
    const std::optional<Json> stored = DownloadedRecordsStore::entryFor(bodyId);
    if (!stored) {
        return std::nullopt;
    }
    // Every stored record decoded when it was read or put.
    return DownloadedLetterAudio::fromJson(*stored);
}

Task<> DownloadedLetterAudioStore::put(DownloadedLetterAudio record)
{
    auto storing = DownloadedRecordsStore::put(record.toJson());
    co_await storing;
}
