/*
 * Hands the base store its preference key, id reader and field names; a record without an "id" is
 * read as having an empty one.
 */
#include "features/confessions/application/downloaded_confession_audio_store.h"

DownloadedConfessionAudioStore &DownloadedConfessionAudioStore::instance()
{
    // Built on the first call and shared by later ones.
    static DownloadedConfessionAudioStore store;
    return store;
}

DownloadedConfessionAudioStore::DownloadedConfessionAudioStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedConfessionAudioStore"),
        {QStringLiteral("downloaded_confession_audio_v1"), [](const Json &record) { return JsonRead::stringOr(record, "id", QString()); },
            false, "sizeBytes", "downloadedAtMs"},
        prefs, parent)
{ }
