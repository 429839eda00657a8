/*
 * Turns one JSON row into a catalogue entry column by column; the first column of a wrong type
 * throws, so no half-filled entry gets out.
 */
#include "services/confessions/confession_catalog_entry.h"

ConfessionCatalogEntry ConfessionCatalogEntry::fromJson(const Json &row)
{
    using namespace JsonRead;
    requireObject(row, "confession_catalog row");
    ConfessionCatalogEntry entry;
    entry.id = stringOr(row, "id", QString());
    entry.title = stringOr(row, "title", QString());
    entry.abbreviation = stringOr(row, "abbreviation", QString());
    entry.kind = stringOr(row, "kind", QStringLiteral("confession"));
    entry.tradition = optionalString(row, "tradition");
    entry.period = optionalString(row, "period");
    entry.source = optionalString(row, "source");
    entry.sourceUrl = optionalString(row, "source_url");
    entry.description = optionalString(row, "description");
    entry.dataUrl = stringOr(row, "data_url", QString());
    optionalInt(row, "chapter_count");
    entry.audioSizeBytes = optionalTruncatedInt(row, "audio_size_bytes");
    entry.sectionCount = int(intOr(row, "section_count", 0));
    entry.proofTextCount = int(intOr(row, "proof_text_count", 0));
    optionalInt(row, "sort_order");
    // A row without a version counts as 1, and the loader replaces a built-in text only for a
    // greater version, so such a row cannot outdate a built-in text at version 1.
    entry.version = int(intOr(row, "version", 1));
    return entry;
}
