#include "services/letters/downloaded_letter_audio_store.h"

DownloadedLetterAudioStore &DownloadedLetterAudioStore::instance()
{
    static DownloadedLetterAudioStore store;
    return store;
}

DownloadedLetterAudioStore::DownloadedLetterAudioStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedLetterAudioStore"),
        {QStringLiteral("downloaded_letter_audio_v1"), [](const Json &record) { return JsonRead::stringOr(record, "id", QString()); },
            false, "sizeBytes", "downloadedAtMs"},
        prefs, parent)
{ }
