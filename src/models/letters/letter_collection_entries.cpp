/*
 * Reads letter collections from catalogue rows and from manifest records, and writes the manifest
 * form back. The fields both kinds share sit in a common base, but each reader fills them itself
 * because the keys differ, "source_url" in one and "sourceUrl" in the other. A new shared field
 * therefore has to be added to both readers and to toJson.
 */
#include "models/letters/letter_collection_entries.h"

LetterCollectionCatalogEntry LetterCollectionCatalogEntry::fromJson(const Json &row)
{
    using namespace JsonRead;
    requireObject(row, "letter_collection_catalog row");
    LetterCollectionCatalogEntry entry;
    entry.id = requiredString(row, "id");
    entry.author = requiredString(row, "author");
    entry.tradition = stringOr(row, "tradition", QString());
    entry.period = optionalString(row, "period");
    entry.description = optionalString(row, "description");
    entry.source = optionalString(row, "source");
    entry.sourceUrl = optionalString(row, "source_url");
    entry.portraitUrl = optionalString(row, "portrait_url");
    entry.dataUrl = requiredString(row, "data_url");
    entry.fileSizeBytes = optionalInt(row, "file_size_bytes");
    // A missing size stays absent and does not become 0, since listening depends on the size being
    // known.
    entry.audioSizeBytes = optionalTruncatedInt(row, "audio_size_bytes");
    // The default 0 makes a row without a count look the same as one that states 0.
    entry.letterCount = int(intOr(row, "letter_count", 0));
    optionalInt(row, "sort_order");
    entry.version = int(intOr(row, "version", 1));
    return entry;
}

LetterCollectionManifestEntry LetterCollectionManifestEntry::fromJson(const Json &json)
{
    using namespace JsonRead;
    requireObject(json, "letter collection manifest entry");
    LetterCollectionManifestEntry entry;
    entry.id = requiredString(json, "id");
    entry.author = requiredString(json, "author");
    entry.tradition = stringOr(json, "tradition", QString());
    entry.period = optionalString(json, "period");
    entry.description = optionalString(json, "description");
    entry.source = optionalString(json, "source");
    entry.sourceUrl = optionalString(json, "sourceUrl");
    entry.portraitPath = optionalString(json, "portraitPath");
    entry.dataPath = requiredString(json, "dataPath");
    entry.letterCount = int(intOr(json, "letterCount", 0));
    // Has no default, unlike the count and version around it, and stays in 64 bits because it
    // holds milliseconds.
    entry.installedAt = requiredInt(json, "installedAt");
    entry.version = int(intOr(json, "version", 1));
    entry.fileSizeBytes = optionalInt(json, "fileSizeBytes");
    return entry;
}

// Writes the same keys that fromJson reads, base fields included, with null for absent values, so
// that reading the result gives an equal entry.
Json LetterCollectionManifestEntry::toJson() const
{
    return Json{{"id", ss(id)}, {"author", ss(author)}, {"tradition", ss(tradition)}, {"period", jsonOrNull(period)},
        {"description", jsonOrNull(description)}, {"source", jsonOrNull(source)}, {"sourceUrl", jsonOrNull(sourceUrl)},
        {"portraitPath", jsonOrNull(portraitPath)}, {"dataPath", ss(dataPath)}, {"letterCount", letterCount},
        {"installedAt", installedAt}, {"version", version}, {"fileSizeBytes", jsonOrNull(fileSizeBytes)}};
}
