#include "services/hymns/downloaded_hymns_store.h"

DownloadedHymnsStore &DownloadedHymnsStore::instance()
{
    static DownloadedHymnsStore store;
    return store;
}

DownloadedHymnsStore::DownloadedHymnsStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedHymnsStore"),
        {QStringLiteral("downloaded_hymns_v1"), [](const Json &record) { return JsonRead::requiredString(record, "id"); }, false,
            "size_bytes", "downloaded_at_ms",
            QStringLiteral("hymn_downloads")},
        prefs, parent)
{ }
