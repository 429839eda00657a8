/*
 * Maps one manifest record between its JSON object and the struct. Reading throws on a missing
 * required key, while optional values stay unset and the version falls back to 1. The key names
 * are spelled separately in the reader and the writer and have to stay in step, or a value would
 * be lost between saving and loading.
 */
#include "models/commentary_manifest_entry.h"

CommentaryManifestEntry CommentaryManifestEntry::fromJson(const Json &json)
{
    JsonRead::requireObject(json, "commentary manifest entry");
    CommentaryManifestEntry entry;
    entry.id = JsonRead::requiredString(json, "id");
    entry.author = JsonRead::requiredString(json, "author");
    entry.category = JsonRead::requiredString(json, "category");
    entry.source = JsonRead::optionalString(json, "source");
    entry.sourceUrl = JsonRead::optionalString(json, "sourceUrl");
    entry.portraitPath = JsonRead::optionalString(json, "portraitPath");
    entry.period = JsonRead::optionalString(json, "period");
    entry.dataPath = JsonRead::requiredString(json, "dataPath");
    entry.isBundled = JsonRead::requiredBool(json, "isBundled");
    entry.installedAt = JsonRead::requiredInt(json, "installedAt");
    entry.fileSizeBytes = JsonRead::optionalInt(json, "fileSizeBytes");
    entry.version = int(JsonRead::intOr(json, "version", 1));
    entry.patchedAt = JsonRead::optionalInt(json, "patchedAt");
    // The reader yields 64 bits and the field holds an int, so a present value is unwrapped and
    // narrowed. An absent one skips the assignment and stays unset, which keeps "not recorded"
    // distinct from a count of 0.
    if (const std::optional<qint64> paragraphs = JsonRead::optionalInt(json, "patchedParagraphs")) {
        entry.patchedParagraphs = int(*paragraphs);
    }
    return entry;
}

Json CommentaryManifestEntry::toJson() const
{
    return Json{{"id", ss(id)}, {"author", ss(author)}, {"category", ss(category)}, {"source", jsonOrNull(source)},
        {"sourceUrl", jsonOrNull(sourceUrl)}, {"portraitPath", jsonOrNull(portraitPath)}, {"period", jsonOrNull(period)},
        {"dataPath", ss(dataPath)}, {"isBundled", isBundled}, {"installedAt", installedAt}, {"fileSizeBytes", jsonOrNull(fileSizeBytes)},
        {"version", version}, {"patchedAt", jsonOrNull(patchedAt)}, {"patchedParagraphs", jsonOrNull(patchedParagraphs)}};
}
