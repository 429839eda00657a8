/*
 * Converts one install record to and from JSON, with fromJson checking the required keys and
 * toJson writing the same set of keys back.
 */
#include "services/confessions/confession_manifest_entry.h"

ConfessionManifestEntry ConfessionManifestEntry::fromJson(const Json &json)
{
    using namespace JsonRead;
    requireObject(json, "confession manifest entry");
    ConfessionManifestEntry entry;
    entry.id = requiredString(json, "id");
    entry.title = requiredString(json, "title");
    entry.abbreviation = requiredString(json, "abbreviation");
    entry.kind = requiredString(json, "kind");
    entry.tradition = optionalString(json, "tradition");
    entry.period = optionalString(json, "period");
    entry.source = optionalString(json, "source");
    entry.sourceUrl = optionalString(json, "sourceUrl");
    entry.description = optionalString(json, "description");
    entry.dataPath = requiredString(json, "dataPath");
    entry.installedAt = requiredInt(json, "installedAt");
    // The default covers a record without this key; the value is narrowed to int here, whereas
    // installedAt and fileSizeBytes stay 64-bit.
    entry.version = int(intOr(json, "version", 1));
    entry.fileSizeBytes = optionalInt(json, "fileSizeBytes");
    return entry;
}

// Key names must stay the same as in fromJson: dropping or renaming one of the six required keys
// here would make a saved record fail to load.
Json ConfessionManifestEntry::toJson() const
{
    return Json{{"id", ss(id)}, {"title", ss(title)}, {"abbreviation", ss(abbreviation)}, {"kind", ss(kind)},
        {"tradition", jsonOrNull(tradition)}, {"period", jsonOrNull(period)}, {"source", jsonOrNull(source)},
        {"sourceUrl", jsonOrNull(sourceUrl)}, {"description", jsonOrNull(description)}, {"dataPath", ss(dataPath)},
        {"installedAt", installedAt}, {"version", version}, {"fileSizeBytes", jsonOrNull(fileSizeBytes)}};
}
