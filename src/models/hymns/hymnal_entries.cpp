/*
 * Reads a downloadable hymnal from a catalogue row and an installed one from its manifest record,
 * and writes the latter back. The two sources spell their keys differently, snake case in the
 * catalogue and camel case in the manifest, so each has its own reader. Both throw at the first
 * missing required key or mistyped value and return no partial entry.
 */
#include "models/hymns/hymnal_entries.h"

namespace {

// A missing number stays nullopt, which lets the callers choose between keeping it absent (the
// year) and a default (0 hymns, version 1).
std::optional<int> hymnalOptionalInt(const Json &object, std::string_view key)
{
    const std::optional<qint64> value = JsonRead::optionalInt(object, key);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

} // namespace

HymnalCatalogEntry HymnalCatalogEntry::fromJson(const Json &row)
{
    JsonRead::requireObject(row, "hymnal_catalog row");
    HymnalCatalogEntry entry;
    entry.id = JsonRead::requiredString(row, "id");
    entry.name = JsonRead::requiredString(row, "name");
    entry.shortCode = JsonRead::requiredString(row, "short_code");
    entry.tradition = JsonRead::optionalString(row, "tradition").value_or(QString());
    entry.yearPublished = hymnalOptionalInt(row, "year_published");
    entry.description = JsonRead::optionalString(row, "description");
    entry.coverUrl = JsonRead::optionalString(row, "cover_url");
    entry.dataUrl = JsonRead::requiredString(row, "data_url");
    // Kept in 64 bits, unlike the counts, so a size above 2147483647 bytes still fits.
    entry.fileSizeBytes = JsonRead::optionalInt(row, "file_size_bytes");
    entry.hymnCount = hymnalOptionalInt(row, "hymn_count").value_or(0);
    JsonRead::optionalInt(row, "sort_order");
    entry.version = hymnalOptionalInt(row, "version").value_or(1);
    return entry;
}

HymnalManifestEntry HymnalManifestEntry::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "hymnal manifest entry");
    HymnalManifestEntry entry;
    entry.id = JsonRead::requiredString(json, "id");
    entry.name = JsonRead::requiredString(json, "name");
    entry.shortCode = JsonRead::requiredString(json, "shortCode");
    entry.tradition = JsonRead::optionalString(json, "tradition").value_or(QString());
    entry.yearPublished = hymnalOptionalInt(json, "yearPublished");
    entry.description = JsonRead::optionalString(json, "description");
    entry.coverPath = JsonRead::optionalString(json, "coverPath");
    entry.dataPath = JsonRead::requiredString(json, "dataPath");
    entry.hymnCount = hymnalOptionalInt(json, "hymnCount").value_or(0);
    // Milliseconds since the epoch, such as 1700000000000, do not fit in 32 bits, so this value is
    // not narrowed. It has no default: a record without it is refused.
    entry.installedAt = JsonRead::requiredInt(json, "installedAt");
    entry.version = hymnalOptionalInt(json, "version").value_or(1);
    entry.fileSizeBytes = JsonRead::optionalInt(json, "fileSizeBytes");
    return entry;
}

// The keys must stay the same as those fromJson reads, since a renamed required key would make
// stored entries throw. Absent values written as null read back as absent, so an entry survives
// the round trip unchanged.
Json HymnalManifestEntry::toJson() const
{
    return Json{{"id", ss(id)}, {"name", ss(name)}, {"shortCode", ss(shortCode)}, {"tradition", ss(tradition)},
        {"yearPublished", jsonOrNull(yearPublished)}, {"description", jsonOrNull(description)}, {"coverPath", jsonOrNull(coverPath)},
        {"dataPath", ss(dataPath)}, {"hymnCount", hymnCount}, {"installedAt", installedAt}, {"version", version},
        {"fileSizeBytes", jsonOrNull(fileSizeBytes)}};
}
