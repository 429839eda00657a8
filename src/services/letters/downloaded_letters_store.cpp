#include "services/letters/downloaded_letters_store.h"

DownloadedLettersStore &DownloadedLettersStore::instance()
{
    static DownloadedLettersStore store;
    return store;
}

DownloadedLettersStore::DownloadedLettersStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedLettersStore"),
        // Decoding the whole record here makes a field of the wrong type end the read.
        {kKey, [](const Json &record) { return DownloadedLetter::fromJson(record).id(); }, true, "size_bytes", "downloaded_at_ms"}, prefs,
        parent)
{ }

QList<DownloadedLetter> DownloadedLettersStore::all() const
{
    QList<DownloadedLetter> letters;
    // Every stored record decoded when it was read or put.
    for (const Json &record : DownloadedRecordsStore::all()) {
        letters.append(DownloadedLetter::fromJson(record));
    }
    return letters;
}

std::optional<DownloadedLetter> DownloadedLettersStore::entryFor(const QString &letterId) const
{
    const std::optional<Json> record = DownloadedRecordsStore::entryFor(letterId);
    return record ? std::optional<DownloadedLetter>(DownloadedLetter::fromJson(*record)) : std::nullopt;
}

Task<> DownloadedLettersStore::put(DownloadedLetter letter)
{
    auto storing = DownloadedRecordsStore::put(letter.toJson());
    co_await storing;
}
