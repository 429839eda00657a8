#include "services/letters/downloaded_letters_store.h"

#include "utils/errors.h"
#include "utils/log.h"

namespace {

// "raw" missing or null reads as an empty object, whose id is "".
QString letterIdOf(const Json &record)
{
    const Json *raw = JsonRead::optionalObject(record, "raw");
    return raw ? JsonRead::stringOr(*raw, "id", QString()) : QString();
}

std::optional<DownloadedLetter> decodedDownloadedLetter(const Json &record)
{
    try {
        return DownloadedLetter::fromJson(record);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DownloadedLettersStore] record skipped: %1").arg(errorMessage(error)));
        return std::nullopt;
    }
}

} // namespace

DownloadedLettersStore &DownloadedLettersStore::instance()
{
    static DownloadedLettersStore store;
    return store;
}

DownloadedLettersStore::DownloadedLettersStore(PreferenceStore *prefs, QObject *parent)
    : DownloadedRecordsStore(QStringLiteral("DownloadedLettersStore"),
        {QStringLiteral("downloaded_letters_v1"), letterIdOf, true, "size_bytes", "downloaded_at_ms"}, prefs, parent)
{ }

QList<DownloadedLetter> DownloadedLettersStore::letters() const
{
    QList<DownloadedLetter> letters;
    for (const Json &record : all()) {
        if (std::optional<DownloadedLetter> letter = decodedDownloadedLetter(record)) {
            letters.append(std::move(*letter));
        }
    }
    return letters;
}

std::optional<DownloadedLetter> DownloadedLettersStore::letterFor(const QString &letterId) const
{
    const std::optional<Json> record = entryFor(letterId);
    return record ? decodedDownloadedLetter(*record) : std::nullopt;
}
