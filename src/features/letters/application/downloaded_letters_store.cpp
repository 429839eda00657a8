/*
 * Sets up the shared record store for letters with its preference key, its field names and the
 * function that finds a record's id inside the nested "raw" object.
 */
#include "features/letters/application/downloaded_letters_store.h"

namespace {

// "raw" missing or null reads as an empty object, whose id is "".
QString letterIdOf(const Json &record)
{
    const Json *raw = JsonRead::optionalObject(record, "raw");
    return raw ? JsonRead::stringOr(*raw, "id", QString()) : QString();
}

} // namespace

DownloadedLettersStore &DownloadedLettersStore::instance()
{
    // Created on the first call; later calls return the same store.
    static DownloadedLettersStore store;
    return store;
}

DownloadedLettersStore::DownloadedLettersStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedLettersStore"),
        {QStringLiteral("downloaded_letters_v1"), letterIdOf, true, "size_bytes", "downloaded_at_ms"}, prefs, parent)
{ }
